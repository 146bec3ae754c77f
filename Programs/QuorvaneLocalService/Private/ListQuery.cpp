/*
 * Turns the list options of a JSON request body into a ListQuery and applies that query to
 * candidate records. ReadListQuery goes through the body key by key and returns an error reply at
 * the first bad option. ListContent then filters, sorts, pages and shapes in that order, so the
 * reported count covers all matches and not just the page. Order and Filters point into the Fields
 * vector given to ReadListQuery, which must therefore stay alive and unchanged until ListContent
 * is done.
 */
#include "ListQuery.h"

#include "BodyFields.h"
#include "TextUtil.h"

#include <algorithm>
#include <cstdlib>

namespace QuorvaneLocal::Private
{

namespace
{

using Json = nlohmann::ordered_json;

constexpr long long MaxResultsPerPage = 100;

// The presence of the object turns paging on unless "enabled" is false. Page and size are checked
// even then, so a bad number is refused either way.
std::optional<Reply> ReadPagination(const Json& Value, ListQuery& Out)
{
	if (!Value.is_object())
	{
		return BadField("pagination", "an object with \"enabled\", \"results_per_page\" and \"page\"");
	}
	const Json Enabled = Value.value("enabled", Json(true));
	if (!Enabled.is_boolean())
	{
		return BadField("pagination.enabled", "a boolean");
	}
	Out.bPaginate = Enabled.get<bool>();
	const std::optional<long long> PerPage = IntegerOf(Value.value("results_per_page", Json(25)));
	const std::optional<long long> Page = IntegerOf(Value.value("page", Json(1)));
	if (!PerPage || *PerPage < 1)
	{
		return BadField("pagination.results_per_page", "a whole number of at least 1");
	}
	if (!Page || *Page < 1)
	{
		return BadField("pagination.page", "a whole number of at least 1");
	}
	// A larger size is lowered, not refused: a request for 500 gets 100, and the reply reports
	// 100.
	Out.ResultsPerPage = std::min(*PerPage, MaxResultsPerPage);
	Out.Page = *Page;
	return std::nullopt;
}

bool MatchesValue(const Json& Value, const std::string& Wanted, const ListField& Field)
{
	if (Value.is_array())
	{
		// An array matches when any of its items does, so an empty one never matches.
		return std::any_of(Value.begin(), Value.end(), [&](const Json& Item) { return MatchesValue(Item, Wanted, Field); });
	}
	if (Value.is_string())
	{
		return EqualsIgnoreCase(Value.get_ref<const std::string&>(), Wanted);
	}
	if (Value.is_boolean())
	{
		return EqualsIgnoreCase(Wanted, Value.get<bool>() ? "true" : "false");
	}
	if (!Value.is_number())
	{
		return false;
	}
	// A known name decides by its index alone. With names {{"no"}, {"yes"}}, a wanted "YES"
	// matches the value 1, and the numeric reading below is not tried.
	for (size_t Index = 0; Index < Field.ValueNames.size(); ++Index)
	{
		for (const std::string_view Name : Field.ValueNames[Index])
		{
			if (EqualsIgnoreCase(Name, Wanted))
			{
				return Value.get<double>() == static_cast<double>(Index);
			}
		}
	}
	char* End = nullptr;
	const double Number = std::strtod(Wanted.c_str(), &End);
	// The whole text must be a number: "12.0" matches 12, but "12abc" does not.
	return !Wanted.empty() && End == Wanted.c_str() + Wanted.size() && Value.get<double>() == Number;
}

// Numbers by value, strings ignoring case, anything else after both.
int CompareValues(const Json& A, const Json& B)
{
	if (A.is_number() && B.is_number())
	{
		const double X = A.get<double>();
		const double Y = B.get<double>();
		return X < Y ? -1 : (Y < X ? 1 : 0);
	}
	if (A.is_string() && B.is_string())
	{
		const int Order = ToLowerAscii(A.get_ref<const std::string&>()).compare(ToLowerAscii(B.get_ref<const std::string&>()));
		return Order < 0 ? -1 : (Order > 0 ? 1 : 0);
	}
	if (A.is_boolean() && B.is_boolean())
	{
		return static_cast<int>(A.get<bool>()) - static_cast<int>(B.get<bool>());
	}
	const bool bAComparable = A.is_number() || A.is_string() || A.is_boolean();
	const bool bBComparable = B.is_number() || B.is_string() || B.is_boolean();
	// Null, arrays and objects tie with each other and follow the comparable values, which puts
	// them first in a descending order.
	return bAComparable == bBComparable ? 0 : (bAComparable ? -1 : 1);
}

} // namespace

std::optional<Reply> ReadListQuery(const Json& Body, const std::vector<ListField>& Fields,
	std::initializer_list<std::string_view> RouteKeys, ListQuery& Out)
{
	// Leaves nothing of an earlier query behind. After an error reply Out may be partly filled and
	// should not be used.
	Out = ListQuery();
	for (const auto& Item : Body.items())
	{
		// Named references, not structured bindings: the lambdas below capture the key, which clang 14 refuses for a binding.
		const std::string& Key = Item.key();
		const Json& Value = Item.value();
		// Tested first, so a route can claim any key for itself, even one that would otherwise be
		// a list option.
		if (std::find(RouteKeys.begin(), RouteKeys.end(), Key) != RouteKeys.end())
		{
			continue;
		}
		if (Key == "keycodes")
		{
			if (std::optional<Reply> Bad = ReadStringArray(Body, "keycodes", Out.Keycodes))
			{
				return Bad;
			}
			continue;
		}
		if (Key == "pagination")
		{
			if (std::optional<Reply> Bad = ReadPagination(Value, Out))
			{
				return Bad;
			}
			continue;
		}
		if (Key.starts_with("_"))
		{
			// Order keys must match exactly, while parameter names below ignore case. An unknown
			// key with an underscore is an error, unlike other unknown keys.
			const auto Field = std::find_if(Fields.begin(), Fields.end(), [&](const ListField& Each) { return !Each.OrderKey.empty() && Each.OrderKey == Key; });
			if (Field == Fields.end())
			{
				return BadField(Key, "an order key of this route's records");
			}
			const bool bAscending = Value.is_string() && EqualsIgnoreCase(Value.get_ref<const std::string&>(), "asc");
			const bool bDescending = Value.is_string() && EqualsIgnoreCase(Value.get_ref<const std::string&>(), "desc");
			if (!bAscending && !bDescending)
			{
				return BadField(Key, "\"asc\" or \"desc\"");
			}
			// ordered_json keeps the order of the body, so {"_price": "asc", "_name": "desc"}
			// sorts by price and uses the name only for ties.
			Out.Order.emplace_back(&*Field, bDescending);
			continue;
		}
		const auto Field = std::find_if(Fields.begin(), Fields.end(), [&](const ListField& Each) { return !Each.ParamName.empty() && EqualsIgnoreCase(Each.ParamName, Key); });
		if (Field == Fields.end())
		{
			continue;
		}
		if (!Value.is_string() && !Value.is_number() && !Value.is_boolean())
		{
			return BadField(Key, "a string");
		}
		// Numbers and booleans become text, 3 as "3" and true as "true", which MatchesValue can
		// compare with either kind of record value.
		Out.Filters.emplace_back(&*Field, Value.is_string() ? Value.get<std::string>() : Value.dump());
	}
	return std::nullopt;
}

Json ListContent(const ListQuery& Query, std::vector<const Json*> Records, const RecordShape& Shape)
{
	const auto Kept = [&Query](const Json* Record) {
		if (!Query.Keycodes.empty())
		{
			// Once keycodes are listed, a record without a string keycode is dropped.
			const Json Keycode = Record->value("keycode", Json());
			const bool bListed = Keycode.is_string() && std::any_of(Query.Keycodes.begin(), Query.Keycodes.end(),
				[&](const std::string& Wanted) { return EqualsIgnoreCase(Wanted, Keycode.get_ref<const std::string&>()); });
			if (!bListed)
			{
				return false;
			}
		}
		return std::all_of(Query.Filters.begin(), Query.Filters.end(),
			[&](const auto& Filter) { return MatchesValue(Filter.first->Get(*Record), Filter.second, *Filter.first); });
	};
	std::erase_if(Records, [&](const Json* Record) { return !Kept(Record); });
	if (!Query.Order.empty())
	{
		// A stable sort keeps records that tie on every order key in the order the caller
		// supplied.
		std::stable_sort(Records.begin(), Records.end(), [&Query](const Json* A, const Json* B) {
			for (const auto& [Field, bDescending] : Query.Order)
			{
				const int Order = CompareValues(Field->Get(*A), Field->Get(*B));
				if (Order != 0)
				{
					return bDescending ? Order > 0 : Order < 0;
				}
			}
			return false;
		});
	}

	Json Content;
	const long long Total = static_cast<long long>(Records.size());
	Content["results"] = Total;
	size_t Begin = 0;
	size_t End = Records.size();
	if (Query.bPaginate)
	{
		// Rounds up: 51 matches at 25 per page give (51 + 24) / 25 = 3 pages. No matches still
		// count as one page.
		const long long PageLimit = std::max(1LL, (Total + Query.ResultsPerPage - 1) / Query.ResultsPerPage);
		Content["pagination"] = {{"results_per_page", Query.ResultsPerPage}, {"page", Query.Page}, {"page_limit", PageLimit}};
		// A page past the end starts at Total and so comes out empty; testing this first also
		// keeps a huge page number from overflowing the product. Page 3 of 51 matches at 25 starts
		// at 50 and ends at 51, one record.
		const long long First = Query.Page > PageLimit ? Total : (Query.Page - 1) * Query.ResultsPerPage;
		Begin = static_cast<size_t>(First);
		End = static_cast<size_t>(std::min(Total, First + Query.ResultsPerPage));
	}
	Json Data = Json::array();
	for (size_t Index = Begin; Index < End; ++Index)
	{
		// Without a Shape the record is copied whole.
		Data.push_back(Shape ? Shape(*Records[Index]) : *Records[Index]);
	}
	Content["data"] = std::move(Data);
	return Content;
}

// Returns a copy, so the result does not depend on Record staying alive. An empty path gives the
// record itself.
Json ValueAt(const Json& Record, std::initializer_list<const char*> Path)
{
	const Json* At = &Record;
	for (const char* Key : Path)
	{
		if (!At->is_object())
		{
			return Json();
		}
		const auto Found = At->find(Key);
		if (Found == At->end())
		{
			return Json();
		}
		At = &*Found;
	}
	return *At;
}

} // namespace QuorvaneLocal::Private
