#pragma once

#include "Reply.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QuorvaneLocal::Private
{

/** A value of a listed record that a request may order by or filter on. */
struct ListField
{
	std::string OrderKey;  // the body key that orders by it ("_price"); empty: not orderable
	std::string ParamName; // the custom parameter that filters on it ("availability"); empty: not filterable
	std::function<nlohmann::ordered_json(const nlohmann::ordered_json& Record)> Get;
	std::vector<std::vector<std::string_view>> ValueNames = {}; // names a custom parameter may give a number by (index = value)
};

/** The list options of a request body: keycode list, order keys, pagination, custom parameters. */
struct ListQuery
{
	std::vector<std::string> Keycodes; // empty: every record
	std::vector<std::pair<const ListField*, bool>> Order; // field, descending; in body order, the first decides first
	std::vector<std::pair<const ListField*, std::string>> Filters;
	bool bPaginate = false;
	long long ResultsPerPage = 25;
	long long Page = 1;
};

/** Reads the list options of Body. Keys in RouteKeys belong to the route and are skipped; other keys that name no
 *  custom parameter are ignored, as a service ignores parameters it does not know. A malformed option is a 400. */
std::optional<Reply> ReadListQuery(const nlohmann::ordered_json& Body, const std::vector<ListField>& Fields,
	std::initializer_list<std::string_view> RouteKeys, ListQuery& Out);

using RecordShape = std::function<nlohmann::ordered_json(const nlohmann::ordered_json& Record)>;

/** Applies the query to the candidates (keycode list, filters, order, page) and builds the list reply's content:
 *  {"results": matches, "pagination": {...} when paged, "data": [Shape(record)...]}. */
nlohmann::ordered_json ListContent(const ListQuery& Query, std::vector<const nlohmann::ordered_json*> Records, const RecordShape& Shape = {});

/** The value at a path of keys, or null where the path breaks off. */
nlohmann::ordered_json ValueAt(const nlohmann::ordered_json& Record, std::initializer_list<const char*> Path);

} // namespace QuorvaneLocal::Private
