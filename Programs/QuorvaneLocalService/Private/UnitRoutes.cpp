/*
 * Lists a project's unit groups and units, and defines the fields by which such lists can be
 * queried. A ListField pairs its names with a function that pulls the value out of a record. The
 * handlers give these fields to ReadListQuery, narrow the records by company or unit group
 * themselves, and leave the rest to ListContent. The unit fields are one shared constant list,
 * while the group fields are built per call because one of them looks into the project.
 */
#include "BodyFields.h"
#include "DataRoutes.h"
#include "TextUtil.h"

namespace QuorvaneLocal::Private
{

namespace
{

using Json = nlohmann::ordered_json;

// Makes a field whose value lies at a fixed path of nested keys. The path {"homeAddress", "floor"}
// on {"homeAddress": {"floor": 3}} gives 3.
ListField Field(std::string OrderKey, std::string ParamName, std::initializer_list<const char*> Path,
	std::vector<std::vector<std::string_view>> ValueNames = {})
{
	// The initializer list's array is gone once the caller's expression ends, so the function
	// keeps its own copy. Only the pointers are copied, so the keys must be string literals or
	// live as long.
	std::vector<const char*> Keys(Path);
	return ListField{std::move(OrderKey), std::move(ParamName), [Keys](const Json& Record) {
		const Json* At = &Record;
		for (const char* Key : Keys)
		{
			// Needed before the lookup below, as operator[] on a const object requires the key to
			// exist. A path that breaks off gives null, not an error.
			if (!At->is_object() || !At->contains(Key))
			{
				return Json();
			}
			At = &(*At)[Key];
		}
		return *At;
	}, std::move(ValueNames)};
}

const std::vector<ListField>& UnitFields()
{
	// Built on the first call and shared by later ones; C++ makes that initialization thread-safe.
	// Nothing tied to one project or request may be captured in it.
	static const std::vector<ListField> Fields = [] {
		std::vector<ListField> List = {
			Field("_id", "", {"id"}),
			Field("_name", "displayname", {"displayname"}),
			Field("_company", "", {"homeGroup", "displayname"}),
			Field("_price", "", {"price"}),
			Field("_area_built", "", {"areaBuilt"}),
			Field("_area_useful", "", {"areaUseful"}),
			Field("_rooms", "rooms", {"rooms"}),
			Field("_bathrooms", "bathrooms", {"bathrooms"}),
			Field("_availability", "availability", {"availability"},
				{{"EAS_Null", "Null"}, {"EAS_Available", "Available"}, {"EAS_Reserved", "Reserved"}, {"EAS_Sold", "Sold"}}),
			Field("_area_common", "", {"areaCommon"}),
			Field("_area_terrace", "", {"areaTerrace"}),
			Field("_floor", "floor", {"homeAddress", "floor"}),
			Field("_home_type", "homeType", {"homeType"},
				{{"EHT_NONE", "None"}, {"EHT_Flat_Flat", "Flat.Flat"}, {"EHT_Flat_GroundFloor", "Flat.GroundFloor"},
					{"EHT_Flat_Duplex", "Flat.Duplex"}, {"EHT_Flat_Loft", "Flat.Loft"}, {"EHT_Flat_Penthouse", "Flat.Penthouse"},
					{"EHT_House_House", "House.House"}, {"EHT_House_SemiDettached", "House.Semi-Deattached"},
					{"EHT_House_Terraced", "House.Terraced"}}),
			Field("", "phase", {"phase"}),
			Field("", "reference", {"reference"}),
			Field("", "externalId", {"externalId"}),
			Field("", "volumeId", {"volumeId"}),
			Field("", "tag", {"tags", "items"}),
		};
		// "orientation": "s" keeps the units facing south.
		List.push_back(ListField{"", "orientation", [](const Json& Unit) {
			Json Facing = Json::array();
			// Held in a named variable because items() refers to the object and does not own it.
			const Json Orientation = ValueAt(Unit, {"orientation"});
			if (Orientation.is_object())
			{
				for (const auto& [Direction, bFacing] : Orientation.items())
				{
					// {"s": true, "e": false, "w": true} gives ["s", "w"]. A number or a string
					// never equals true here.
					if (bFacing == true)
					{
						Facing.push_back(Direction);
					}
				}
			}
			return Facing;
		}});
		return List;
	}();
	return Fields;
}

} // namespace

// The company field captures Project by reference, so the returned list must not outlive the
// project.
std::vector<ListField> UnitGroupFields(const ProjectData& Project)
{
	return {
		Field("_id", "", {"id"}),
		Field("_name", "displayname", {"displayname"}),
		ListField{"_company", "", [&Project](const Json& Group) {
			// A group stores just its company's keycode, so the name takes a lookup; with no such
			// company the value is null.
			const Json Keycode = ValueAt(Group, {"company"});
			const Json* Company = Keycode.is_string() ? Project.FindCompany(Keycode.get_ref<const std::string&>()) : nullptr;
			return Company != nullptr ? ValueAt(*Company, {"displayname"}) : Json();
		}},
		Field("", "slug", {"slug"}),
		Field("", "enabled", {"enabled"}),
		Field("", "tag", {"tags", "items"}),
	};
}

Reply HandleUnitGroup(RouteCall& Call)
{
	if (std::optional<Reply> Refusal = RequireProject(Call))
	{
		return *Refusal;
	}
	std::string Company;
	if (std::optional<Reply> Bad = ReadString(Call.Body, "company", Company))
	{
		return *Bad;
	}
	const std::vector<ListField> Fields = UnitGroupFields(*Call.Project);
	ListQuery Query;
	if (std::optional<Reply> Bad = ReadListQuery(Call.Body, Fields, {"company"}, Query))
	{
		return *Bad;
	}
	std::vector<const Json*> Groups;
	for (const Json& Group : Call.Project->UnitGroups())
	{
		const Json Owner = ValueAt(Group, {"company"});
		// Once a company is asked for, a group whose owner is missing or not a string drops out.
		if (Company.empty() || (Owner.is_string() && EqualsIgnoreCase(Owner.get_ref<const std::string&>(), Company)))
		{
			Groups.push_back(&Group);
		}
	}
	return OkReply(ListContent(Query, std::move(Groups)));
}

Reply HandleUnit(RouteCall& Call)
{
	if (std::optional<Reply> Refusal = RequireProject(Call))
	{
		return *Refusal;
	}
	// Two spellings reach this route: the unit list builders send "homegroup_keycode", the one that starts from a
	// unit-group handler sends "UnitGroup". Empty means every unit group.
	std::string UnitGroup;
	// Both spellings are read before one is chosen, so a refusal on either ends the request even
	// if the other would be used.
	std::string UnitGroupAlias;
	if (std::optional<Reply> Bad = ReadString(Call.Body, "homegroup_keycode", UnitGroup))
	{
		return *Bad;
	}
	if (std::optional<Reply> Bad = ReadString(Call.Body, "UnitGroup", UnitGroupAlias))
	{
		return *Bad;
	}
	// When both are filled, homegroup_keycode wins: "a1" with UnitGroup "b2" lists the units of
	// "a1".
	UnitGroup = UnitGroup.empty() ? UnitGroupAlias : UnitGroup;
	ListQuery Query;
	if (std::optional<Reply> Bad = ReadListQuery(Call.Body, UnitFields(), {"homegroup_keycode", "UnitGroup"}, Query))
	{
		return *Bad;
	}
	std::vector<const Json*> Units;
	for (const Json& Unit : Call.Project->Units())
	{
		// The unit carries its group's keycode itself, so no group lookup is made and an unknown
		// keycode simply matches no unit.
		const Json Group = ValueAt(Unit, {"homeGroup", "keycode"});
		if (UnitGroup.empty() || (Group.is_string() && EqualsIgnoreCase(Group.get_ref<const std::string&>(), UnitGroup)))
		{
			Units.push_back(&Unit);
		}
	}
	return OkReply(ListContent(Query, std::move(Units)));
}

} // namespace QuorvaneLocal::Private
