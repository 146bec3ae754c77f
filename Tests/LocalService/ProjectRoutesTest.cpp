/*
 * Checks the data routes of a running local service against its sample projects: which fields the
 * records carry, how filters, sorting and paging shape a list, and how the API key and the session
 * decide what is visible. Tables of cases feed a loop that sends a body through Call and reads the
 * returned envelope, whose content holds data and results. Below and IsKind turn nested replies
 * into flat records and typed field checks. The expected counts, keycodes and orders are written
 * out in the tests, so a change to the sample data has to be matched here.
 */
#include "LocalServiceTestSupport.h"

#include <functional>
#include <set>

namespace QuorvaneLocalTest
{
namespace
{

using Json = nlohmann::json;
using ProjectRoutes = SampleDataFixture;

// The JSON type a field is pinned to. Number is the loose one: it accepts 12 as well as 12.5,
// while Integer rejects 12.5 and even 12.0.
enum class EKind
{
	String,
	Number,
	Integer,
	Bool,
	Object,
	Array,
};

// Null fits no kind. The caller relies on this by passing null for a missing key, so absence and a
// wrong type fail alike.
bool IsKind(const Json& Value, EKind Kind)
{
	switch (Kind)
	{
	case EKind::String: return Value.is_string();
	case EKind::Number: return Value.is_number();
	case EKind::Integer: return Value.is_number_integer();
	case EKind::Bool: return Value.is_boolean();
	case EKind::Object: return Value.is_object();
	case EKind::Array: return Value.is_array();
	}
	return false;
}

// The values at a path of keys below each record; arrays on the way are walked element by element.
std::vector<Json> Below(const Json& Records, const std::vector<const char*>& Path)
{
	// With an empty path this copy is already the result, so the records themselves get checked.
	std::vector<Json> Level(Records.begin(), Records.end());
	for (const char* Key : Path)
	{
		// Each key replaces the whole level. For {"files", "pdfs"} the first pass swaps the units
		// for their files objects, and the second swaps those for the entries of their pdfs
		// arrays, in one flat list.
		std::vector<Json> Next;
		for (const Json& Record : Level)
		{
			// value() throws on anything but an object, so whatever a further key is applied to
			// has to be one. A missing key yields null, which is kept as an entry and fails later
			// instead of dropping out of the check.
			const Json Value = Record.value(Key, Json());
			if (Value.is_array())
			{
				// An empty array adds nothing, so single records may lack entries; the caller
				// checks that the combined list is not empty.
				Next.insert(Next.end(), Value.begin(), Value.end());
			}
			else
			{
				Next.push_back(Value);
			}
		}
		Level = std::move(Next);
	}
	return Level;
}

// Pins the shape of the replies: the number of records at the top level and the kind of the listed
// keys in each record found under the path. Keys that are not listed are not looked at, so
// additional fields do not fail the test.
TEST_F(ProjectRoutes, EachRouteAnswersWithTheRecordsOfTheSampleProject)
{
	using E = EKind;
	const std::vector<std::pair<const char*, E>> Image = {{"keycode", E::String}, {"url", E::String}, {"title", E::String}, {"alt", E::String}, {"tags", E::Object}};
	const std::vector<std::pair<const char*, E>> Address = {{"building", E::String}, {"staircase", E::String}, {"floorLetter", E::String}, {"normalized", E::String}};
	// Garages and boxrooms share this list. Price and areas may be whole or fractional, but floor
	// and availability have to be integers.
	const std::vector<std::pair<const char*, E>> Annex = {{"keycode", E::String}, {"displayname", E::String}, {"reference", E::String}, {"price", E::Number},
		{"freeSale", E::Bool}, {"floor", E::Integer}, {"areaBuilt", E::Number}, {"areaUseful", E::Number}, {"dateReservation", E::String},
		{"dateSold", E::String}, {"availability", E::Integer}};
	struct FCase
	{
		const char* Route;
		Json Body;
		// Stays the top-level count when the path goes deeper: the "images" row expects 58 units,
		// whatever the number of images.
		size_t Count;                   // records at the top level of the list
		std::vector<const char*> Below; // where the checked values sit under each record
		std::vector<std::pair<const char*, E>> Keys;
	};
	// One body serves three rows, which look at the same tree at the top, one level down and two
	// levels down its children arrays.
	const Json UnitTree = {{"keycode", "tilos-a-1a"}, {"configuratorKeycodes", {"cfg-tilos-a-interiors"}}, {"options", {{"inverted", false}}}};
	const FCase Cases[] = {
		{"/project", Json::object(), 2, {}, {{"id", E::Integer}, {"homeGroup", E::Object}}},
		{"/unitgroup/", Json::object(), 2, {}, {{"keycode", E::String}, {"displayname", E::String}, {"slug", E::String}, {"address", E::Object},
			{"logo", E::Object}, {"description", E::String}, {"images", E::Array}, {"tags", E::Object}, {"homes", E::Array},
			{"garages", E::Array}, {"boxrooms", E::Array}, {"enabled", E::Bool}, {"files", E::Array}}},
		{"/unitgroup/", Json::object(), 2, {"address"}, Address},
		{"/unitgroup/", Json::object(), 2, {"homes"}, {{"keycode", E::String}, {"displayname", E::String}, {"reference", E::String}}},
		{"/unitgroup/", Json::object(), 2, {"garages"}, Annex},
		{"/unitgroup/", Json::object(), 2, {"boxrooms"}, Annex},
		{"/unit/", Json::object(), 58, {}, {{"keycode", E::String}, {"homeGroup", E::Object}, {"availability", E::Integer}, {"images", E::Array},
			{"displayname", E::String}, {"reference", E::String}, {"price", E::Number}, {"rooms", E::Integer}, {"bathrooms", E::Integer},
			{"dateReservation", E::String}, {"dateSold", E::String}, {"phase", E::String}, {"area", E::Number}, {"areaBuilt", E::Number},
			{"areaUseful", E::Number}, {"areaCommon", E::Number}, {"areaTerrace", E::Number}, {"externalId", E::String},
			{"volumeId", E::Integer}, {"tags", E::Object}, {"homeAddress", E::Object}, {"homeType", E::Integer}, {"garages", E::Array},
			{"boxrooms", E::Array}, {"description", E::String}, {"files", E::Object}}},
		{"/unit/", Json::object(), 58, {"images"}, Image},
		{"/unit/", Json::object(), 58, {"homeAddress"}, Address},
		{"/unit/", Json::object(), 58, {"homeGroup"}, {{"keycode", E::String}, {"displayname", E::String}, {"slug", E::String}, {"logo", E::Object},
			{"address", E::Object}, {"enabled", E::Bool}}},
		{"/unit/", Json::object(), 58, {"files", "pdfs"}, {{"keycode", E::String}, {"name", E::String}, {"extension", E::String},
			{"contentType", E::String}, {"url", E::String}, {"pdf2images_callback", E::String}, {"pdf_images", E::Array}}},
		{"/company/", {{"homegroup_keycode", ""}}, 2, {}, {{"keycode", E::String}, {"displayname", E::String}, {"fiscalVat", E::String},
			{"fiscalRegistration", E::String}, {"slug", E::String}, {"logoLightTheme", E::Object}, {"logoDarkTheme", E::Object},
			{"description", E::String}, {"website", E::String}}},
		{"/configurator/ug", {{"keycode", "ug-tilos-a"}, {"options", {{"homes", true}}}}, 2, {}, {{"keycode", E::String}, {"homes", E::Array},
			{"name", E::String}, {"isPublic", E::Bool}, {"isLocked", E::Bool}}},
		{"/configurator/u", UnitTree, 3, {}, {{"id", E::Integer}, {"instance", E::Object}, {"children", E::Array}}},
		{"/configurator/u", UnitTree, 3, {"children"}, {{"id", E::Integer}, {"instance", E::Object}, {"children", E::Array}}},
		{"/configurator/u", UnitTree, 3, {"children", "children"}, {{"id", E::Integer}, {"name", E::String}, {"description", E::String},
			{"price", E::Number}, {"thumbnail", E::Object}, {"isSelected", E::Bool}}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(Case.Route) + " " + Case.Body.dump() + " below " + std::to_string(Case.Below.size()));
		const Json Envelope = Call(Case.Route, Case.Body);
		// A case without a good envelope ends the whole test, because the reads below index into
		// the content and a const Json does not create missing keys.
		ASSERT_EQ(Envelope.value("code", 0), 200) << Envelope.dump();
		EXPECT_EQ(Envelope["error"], false);
		const Json& Content = Envelope["content"];
		ASSERT_TRUE(Content["data"].is_array());
		EXPECT_EQ(Content["data"].size(), Case.Count);
		// The service's own count has to agree with the records sent, which holds as long as no
		// paging is asked for.
		EXPECT_EQ(Content["results"], Case.Count);
		const std::vector<Json> Checked = Below(Content["data"], Case.Below);
		// Without this, a path that leads to nothing would run the loop below zero times and pass.
		EXPECT_FALSE(Checked.empty());
		for (const Json& Record : Checked)
		{
			for (const auto& [Key, Kind] : Case.Keys)
			{
				// An absent key is read as null and fails here too. The record is cut to 300
				// characters to keep failures readable.
				EXPECT_TRUE(IsKind(Record.value(Key, Json()), Kind)) << Key << " in " << Record.dump().substr(0, 300);
			}
		}
	}

	// Replies that are no list of records.
	const Json Features = Call("/object-features", Json::object(), SampleApiKey)["content"];
	// This route puts its list under a second "content" inside the envelope's content, so it does
	// not fit the table above.
	ASSERT_TRUE(Features["content"].is_array());
	EXPECT_EQ(Features["content"].size(), 4u);
	for (const Json& Group : Features["content"])
	{
		EXPECT_TRUE(Group["context"].is_string() && Group["items"].is_array() && !Group["items"].empty()) << Group;
	}
	// The data is a flat array of numbers, so it is compared as a whole, order included.
	const Json Selection = Call("/configurator/selected-products", {{"unit", "tilos-a-1a"}, {"configuratorKeycodes", {"cfg-tilos-a-interiors"}}})["content"];
	EXPECT_EQ(Selection["data"], Json({5001, 5011, 5021, 5031, 5041, 5051, 5061})); // the first finish of every group
}

// Checks the variety of the sample data rather than the routes. If an edit removed the last unit
// with availability 1, for example, the set below would shrink to {0, 2, 3} and fail.
TEST_F(ProjectRoutes, SampleDataCoversWhatTheClientDistinguishes)
{
	// Copied out of the temporary reply; a reference into it would dangle once the statement ends.
	const Json Units = Call("/unit/", Json::object())["content"]["data"];
	std::set<int> States;
	std::set<int> Floors;
	std::set<int> Types;
	for (const Json& Unit : Units)
	{
		States.insert(Unit["availability"].get<int>());
		Floors.insert(Unit["homeAddress"]["floor"].get<int>());
		Types.insert(Unit["homeType"].get<int>());
	}
	EXPECT_EQ(States, (std::set<int>{0, 1, 2, 3}));
	// Set equality works both ways: a missing floor fails, and so does an unexpected one such as
	// -1, which belongs to the garages below.
	EXPECT_EQ(Floors, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
	EXPECT_GE(Types.size(), 4u);

	const Json Groups = Call("/unitgroup/", Json::object())["content"]["data"];
	for (const Json& Group : Groups)
	{
		SCOPED_TRACE(Group["keycode"].get<std::string>());
		EXPECT_FALSE(Group["garages"].empty());
		EXPECT_FALSE(Group["boxrooms"].empty());
		// Below iterates what it is given, and iterating a JSON object yields its member values,
		// so the single group is wrapped in an array first.
		for (const Json& Annex : Below(Json::array({Group}), {"garages"}))
		{
			EXPECT_EQ(Annex["floor"], -1);
		}
	}

	// Colours come as a hexadecimal string from one company and as {R, G, B, A} from the other.
	const Json Companies = Call("/company/", {{"homegroup_keycode", ""}})["content"]["data"];
	// Has to stop the test on a wrong count, since the next lines index both entries.
	ASSERT_EQ(Companies.size(), 2u);
	EXPECT_TRUE(Companies[0]["colorLight"].is_string());
	EXPECT_TRUE(Companies[1]["colorLight"].is_object());
	EXPECT_TRUE(Companies[1]["colorLight"].contains("A"));
}

// Each row pairs a request with a check, built by one of the factories below or written in place.
// The factories' lambdas capture by value because a check runs later, from the table, when the
// factory's arguments are gone.
TEST_F(ProjectRoutes, ListsHonourKeycodesOrderPaginationAndParameters)
{
	// Comparing neighbours is enough to prove the order of the whole list. Equal values pass in
	// both directions, and a record without the key counts as 0.
	const auto Ordered = [](const char* Key, bool bDescending) {
		return [=](const Json& Content) {
			const Json& Data = Content["data"];
			for (size_t Index = 1; Index < Data.size(); ++Index)
			{
				const double Previous = Data[Index - 1].value(Key, 0.0);
				const double Current = Data[Index].value(Key, 0.0);
				EXPECT_TRUE(bDescending ? Previous >= Current : Previous <= Current) << Key << " at " << Index;
			}
		};
	};
	// Order, number and spelling all have to match; an empty expectation means no records.
	const auto Keycodes = [](std::vector<std::string> Expected) {
		return [=](const Json& Content) { EXPECT_EQ(KeycodesOf(Content["data"]), Expected); };
	};
	// Refuses an empty list first, since a condition on every record would hold trivially there.
	const auto Every = [](std::function<bool(const Json&)> Holds) {
		return [=](const Json& Content) {
			EXPECT_FALSE(Content["data"].empty());
			for (const Json& Record : Content["data"])
			{
				EXPECT_TRUE(Holds(Record)) << Record["keycode"];
			}
		};
	};
	// Expects the paging settings echoed together with the computed page limit. 58 units at 25 per
	// page make 3 pages: page 3 holds 58 - 50 = 8 records, and page 9 is echoed as asked but holds
	// none.
	const auto Page = [](int Size, int Number, int Limit, size_t Count) {
		return [=](const Json& Content) {
			EXPECT_EQ(Content["pagination"], Json({{"results_per_page", Size}, {"page", Number}, {"page_limit", Limit}}));
			EXPECT_EQ(Content["data"].size(), Count);
		};
	};
	struct FCase
	{
		const char* Route;
		Json Body;
		// Matches before paging: three keycodes at two per page give 3 here but only two records.
		// A negative value leaves the number unchecked.
		int Results;
		std::function<void(const Json&)> Check;
	};
	// Keycodes and unit groups match regardless of case, and an unknown keycode is skipped, which
	// leaves 2 of the 3 in the first row. Paging applies when "enabled" is absent and not when it
	// is false, and the page size may arrive as 25.0. Filters take text for numbers: "3" finds
	// rooms equal to 3, and "Sold" finds availability 3. The two groups split the 58 units into 26
	// and 32.
	const FCase Cases[] = {
		{"/unit/", {{"keycodes", {"TILOS-A-1A", "tilos-b-6b", "nope"}}}, 2, Keycodes({"tilos-a-1a", "tilos-b-6b"})},
		{"/unit/", {{"keycodes", Json::array()}, {"homegroup_keycode", "ug-tilos-b"}}, 32, // an empty list filters nothing
			Every([](const Json& Unit) { return Unit["homeGroup"]["keycode"] == "ug-tilos-b"; })},
		{"/unit/", {{"UnitGroup", "UG-TILOS-A"}}, 26, Every([](const Json& Unit) { return Unit["homeGroup"]["keycode"] == "ug-tilos-a"; })},
		{"/unit/", {{"homegroup_keycode", "ug-elsewhere"}}, 0, Keycodes({})},
		{"/unit/", {{"_price", "asc"}}, 58, Ordered("price", false)},
		{"/unit/", {{"_area_useful", "DESC"}, {"homegroup_keycode", "ug-tilos-a"}}, 26, Ordered("areaUseful", true)},
		{"/unit/", {{"_floor", "desc"}, {"_name", "asc"}}, 58, [](const Json& Content) {
			const Json& Data = Content["data"];
			for (size_t Index = 1; Index < Data.size(); ++Index)
			{
				const int Previous = Data[Index - 1]["homeAddress"]["floor"];
				const int Current = Data[Index]["homeAddress"]["floor"];
				EXPECT_GE(Previous, Current);
				// Names have to ascend only between neighbours on the same floor; where the floor
				// drops, the names may start over.
				EXPECT_TRUE(Previous != Current || Data[Index - 1]["displayname"] <= Data[Index]["displayname"]);
			}
		}},
		{"/unit/", {{"pagination", {{"enabled", true}, {"results_per_page", 25}, {"page", 3}}}}, 58, Page(25, 3, 3, 8)},
		{"/unit/", {{"pagination", {{"enabled", true}, {"results_per_page", 25.0}, {"page", 9}}}}, 58, Page(25, 9, 3, 0)},
		{"/unit/", {{"pagination", {{"enabled", false}, {"results_per_page", 5}, {"page", 2}}}}, 58,
			[](const Json& Content) { EXPECT_FALSE(Content.contains("pagination")); EXPECT_EQ(Content["data"].size(), 58u); }},
		{"/unit/", {{"keycodes", {"tilos-a-0a", "tilos-a-0b", "tilos-a-0c"}}, {"_id", "desc"}, {"pagination", {{"results_per_page", 2}, {"page", 1}}}}, 3,
			Keycodes({"tilos-a-0c", "tilos-a-0b"})},
		{"/unit/", {{"availability", "Sold"}}, -1, Every([](const Json& Unit) { return Unit["availability"] == 3; })},
		{"/unit/", {{"availability", "2"}, {"homegroup_keycode", "ug-tilos-b"}}, -1, Every([](const Json& Unit) { return Unit["availability"] == 2; })},
		{"/unit/", {{"homeType", "EHT_Flat_Penthouse"}, {"homegroup_keycode", "ug-tilos-a"}}, 2, Keycodes({"tilos-a-6a", "tilos-a-6b"})},
		{"/unit/", {{"orientation", "s"}, {"rooms", "3"}}, -1,
			Every([](const Json& Unit) { return Unit["orientation"]["s"] == true && Unit["rooms"] == 3; })},
		{"/unit/", {{"tag", "garden"}, {"unknown-parameter", "ignored"}}, -1, Every([](const Json& Unit) { return Unit["homeAddress"]["floor"] == 0; })},
		{"/unitgroup/", {{"company", "cmp-almendral"}}, 1, Keycodes({"ug-tilos-b"})},
		{"/unitgroup/", {{"_company", "asc"}}, 2, Keycodes({"ug-tilos-b", "ug-tilos-a"})}, // Constructora before Promociones
		{"/unitgroup/", {{"keycodes", {"ug-tilos-a"}}}, 1, Keycodes({"ug-tilos-a"})},
		{"/company/", {{"homegroup_keycode", "ug-tilos-b"}}, 1, Keycodes({"cmp-almendral"})},
		{"/company/", {{"homegroup_keycode", "ug-elsewhere"}}, 0, Keycodes({})},
		{"/project", {{"keycodes", {"ug-tilos-b"}}}, 1, [](const Json& Content) { EXPECT_EQ(Content["data"][0]["homeGroup"]["keycode"], "ug-tilos-b"); }},
		{"/configurator/ug", {{"keycode", "ug-tilos-a"}, {"options", {{"homes", false}}}}, 2,
			Every([](const Json& Configurator) { return Configurator["homes"] == Json::array(); })},
		{"/configurator/ug", {{"keycode", "ug-tilos-b"}, {"options", {{"homes", true}}}}, 0, Keycodes({})},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::string(Case.Route) + " " + Case.Body.dump());
		const Json Envelope = Call(Case.Route, Case.Body);
		ASSERT_EQ(Envelope.value("code", 0), 200) << Envelope.dump().substr(0, 300);
		// The rows with -1 all use Every, which refuses an empty list, so a filter that finds
		// nothing still fails.
		if (Case.Results >= 0)
		{
			EXPECT_EQ(Envelope["content"]["results"], Case.Results);
		}
		Case.Check(Envelope["content"]);
	}
}

// Both keys are used with the same guest session, so a difference between the replies comes from
// the key.
TEST_F(ProjectRoutes, TheApiKeyChoosesTheProject)
{
	struct FCase
	{
		const char* ApiKey;
		std::vector<std::string> UnitGroups;
		int Units;
		size_t TagGroups;
	};
	const FCase Cases[] = {
		{SampleApiKey, {"ug-tilos-a", "ug-tilos-b"}, 58, 4},
		{SecondApiKey, {"ug-mirador-torre"}, 8, 2},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.ApiKey);
		std::vector<std::string> Groups;
		const Json Project = Call("/project", Json::object(), Case.ApiKey)["content"]["data"];
		for (const Json& Entry : Project)
		{
			// The keycode converts to a string here, which throws if the JSON value is of another
			// type.
			Groups.push_back(Entry["homeGroup"]["keycode"]);
		}
		EXPECT_EQ(Groups, Case.UnitGroups);
		EXPECT_EQ(Call("/unit/", Json::object(), Case.ApiKey)["content"]["results"], Case.Units);
		EXPECT_EQ(Call("/object-features", Json::object(), Case.ApiKey)["content"]["content"].size(), Case.TagGroups);
	}
	// Another project's records are not reachable with a key.
	EXPECT_EQ(Call("/unit/", {{"keycodes", {"tilos-a-1a"}}}, SecondApiKey)["content"]["results"], 0);
	// A list filter without a match gives zero results, as above, whereas this route is asked
	// about one particular unit and answers 404.
	EXPECT_EQ(Call("/configurator/selected-products", {{"unit", "tilos-a-1a"}}, SecondApiKey)["code"], 404);
}

// The list depends on the user behind the token, not on an API key, and its entries contain the
// projects' keys.
TEST_F(ProjectRoutes, UserProjectsAreTheDevelopersAlone)
{
	const auto Projects = [this](const std::string& Token) {
		// The map replaces Post's default headers, so no Apikey is passed and the token alone
		// identifies the caller.
		return EnvelopeOf(Post("/", "{}", {{"Authorization", "Bearer " + Token}}));
	};
	// The service issues this token directly, so no login request or password is involved.
	const Json Developer = Projects(Service->IssueSessionToken(DeveloperEmail));
	ASSERT_EQ(Developer.value("code", 0), 200) << Developer.dump();
	const Json& Data = Developer["content"]["data"];
	EXPECT_EQ(KeycodesOf(Data), (std::vector<std::string>{"prj-los-tilos", "prj-jardines-mirador"}));
	// The keycode comparison above only records a failure; this one stops the test before the
	// entries are indexed.
	ASSERT_EQ(Data.size(), 2u);
	EXPECT_EQ(Data[0]["apiKey"]["apiKey"], SampleApiKey);
	EXPECT_EQ(Data[1]["apiKey"]["apiKey"], SecondApiKey);
	EXPECT_TRUE(Data[0]["apiKey"]["id"].is_number_integer());
	EXPECT_TRUE(Data[0]["name"].is_string());
	EXPECT_EQ(Data[0]["enable"], true);

	// Both tokens come from sessions the service opened itself, so the expected refusal is 403,
	// for a known caller without permission, and not the 401 of an invalid token.
	for (const std::string& Token : {Service->IssueSessionToken(VisitorEmail), Guest})
	{
		const httplib::Result Reply = Post("/", "{}", {{"Authorization", "Bearer " + Token}});
		ASSERT_TRUE(Reply);
		EXPECT_EQ(Reply->status, 403);
		ExpectErrorEnvelope(Reply->body, 403);
	}
}

} // namespace
} // namespace QuorvaneLocalTest
