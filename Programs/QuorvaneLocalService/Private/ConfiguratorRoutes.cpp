/*
 * Serves the configurator routes: listing configurators, showing their rooms with a unit's choices
 * marked, reading a unit's selection and saving it. Handlers first require a project, then check
 * the body's fields, then look up the unit where one is given, and return the first refusal they
 * meet. The project data is read without being changed, while choices live in
 * Call.State.Selections, keyed by project and unit. A group with no saved choice falls back to the
 * project's default product, so reading works before anything was saved.
 */
#include "BodyFields.h"
#include "DataRoutes.h"
#include "TextUtil.h"

namespace QuorvaneLocal::Private
{

namespace
{

using Json = nlohmann::ordered_json;

// With {5: 12} saved, group 5 gives 12 and group 6 gives the project's default for it.
long long ChosenProduct(const ProjectData& Project, const SelectionStore::Choices& Saved, long long Group)
{
	const auto Found = Saved.find(Group);
	return Found != Saved.end() ? Found->second : Project.DefaultProduct(Group);
}

long long IdOf(const Json& Node)
{
	return IntegerOf(Node["id"]).value_or(-1); // checked when the data was loaded
}

// The configurator's rooms with isSelected telling the unit's choice in every group.
Json RoomsFor(const ProjectData& Project, size_t Configurator, const SelectionStore::Choices& Saved)
{
	// A copy, so the isSelected marks written below stay out of the project data that other
	// requests read.
	Json Rooms = Project.Configurators()[Configurator]["rooms"];
	for (Json& Room : Rooms)
	{
		for (Json& Group : Room["children"])
		{
			const long long Chosen = ChosenProduct(Project, Saved, IdOf(Group));
			for (Json& Product : Group["children"])
			{
				// Set on all products of the group, so a mark already in the data is overwritten.
				// No product is marked when the chosen id is not in the group.
				Product["isSelected"] = IdOf(Product) == Chosen;
			}
		}
	}
	return Rooms;
}

// The unit's product in every group of the configurators, in tree order.
Json SelectionFor(const ProjectData& Project, const std::vector<size_t>& Configurators, const SelectionStore::Choices& Saved)
{
	Json Ids = Json::array();
	for (const size_t Configurator : Configurators)
	{
		for (const Json& Room : Project.Configurators()[Configurator]["rooms"])
		{
			for (const Json& Group : Room["children"])
			{
				Ids.push_back(ChosenProduct(Project, Saved, IdOf(Group)));
			}
		}
	}
	return Ids;
}

// The result holds indexes into Project.Configurators() in the order of the request; a keycode
// given twice appears twice.
std::vector<size_t> ConfiguratorsOf(const ProjectData& Project, const std::vector<std::string>& Keycodes)
{
	std::vector<size_t> Found;
	for (const std::string& Keycode : Keycodes)
	{
		const int Index = Project.FindConfigurator(Keycode);
		if (Index >= 0) // unknown keycodes are left out, as any list leaves out what it does not hold
		{
			Found.push_back(static_cast<size_t>(Index));
		}
	}
	return Found;
}

// Gives the indexes in the project's own order, which sets the order of the ids SelectionFor
// returns.
std::vector<size_t> ConfiguratorsForUnit(const ProjectData& Project, const std::string& Unit)
{
	std::vector<size_t> Found;
	for (size_t Index = 0; Index < Project.Configurators().size(); ++Index)
	{
		if (Project.AppliesTo(Index, Unit))
		{
			Found.push_back(Index);
		}
	}
	return Found;
}

Reply UnitNotFound()
{
	return ErrorReply(404, "Unit not found", "The project has no unit with that keycode");
}

} // namespace

Reply HandleConfiguratorUnitGroup(RouteCall& Call)
{
	if (std::optional<Reply> Refusal = RequireProject(Call))
	{
		return *Refusal;
	}
	std::string UnitGroup;
	if (std::optional<Reply> Bad = ReadString(Call.Body, "keycode", UnitGroup))
	{
		return *Bad;
	}
	const Json Options = Call.Body.value("options", Json::object());
	// Without "homes" the value is true. Options of another type give a null here, so the one
	// boolean test below refuses both wrong options and a wrong "homes".
	const Json Homes = Options.is_object() ? Options.value("homes", Json(true)) : Json();
	if (!Homes.is_boolean())
	{
		return BadField("options", "an object whose \"homes\" is a boolean");
	}
	const std::vector<ListField> Fields = {
		{"_name", "name", [](const Json& Configurator) { return ValueAt(Configurator, {"name"}); }},
		{"", "isPublic", [](const Json& Configurator) { return ValueAt(Configurator, {"isPublic"}); }},
		{"", "isLocked", [](const Json& Configurator) { return ValueAt(Configurator, {"isLocked"}); }},
	};
	ListQuery Query;
	if (std::optional<Reply> Bad = ReadListQuery(Call.Body, Fields, {"keycode", "options"}, Query))
	{
		return *Bad;
	}
	const ProjectData& Project = *Call.Project;
	// Pointers into the project's own array, so filtering copies no configurator.
	std::vector<const Json*> Configurators;
	for (const Json& Configurator : Project.Configurators())
	{
		const Json Owner = ValueAt(Configurator, {"unitGroup"});
		// An absent or empty keycode keeps all configurators. With a keycode, the case is ignored
		// and a configurator whose unitGroup is not a string is left out.
		if (UnitGroup.empty() || (Owner.is_string() && EqualsIgnoreCase(Owner.get_ref<const std::string&>(), UnitGroup)))
		{
			Configurators.push_back(&Configurator);
		}
	}
	const bool bHomes = Homes.get<bool>();
	return OkReply(ListContent(Query, std::move(Configurators), [&Project, bHomes](const Json& Configurator) {
		Json Units = Json::array();
		// When homes are switched off the loop has nothing to walk, and "homes" is still sent as
		// an empty array.
		for (const Json& Home : bHomes ? Configurator["homeKeycodes"] : Json::array())
		{
			Units.push_back(*Project.FindUnit(Home.get_ref<const std::string&>())); // checked when the data was loaded
		}
		return Json{{"keycode", Configurator["keycode"]}, {"homes", std::move(Units)}, {"name", Configurator["name"]},
			{"isPublic", Configurator.value("isPublic", Json(false))}, {"isLocked", Configurator.value("isLocked", Json(false))}};
	}));
}

Reply HandleConfiguratorUnit(RouteCall& Call)
{
	if (std::optional<Reply> Refusal = RequireProject(Call))
	{
		return *Refusal;
	}
	std::string Unit;
	std::vector<std::string> Keycodes;
	bool bListed = false;
	if (std::optional<Reply> Bad = ReadString(Call.Body, "keycode", Unit))
	{
		return *Bad;
	}
	if (std::optional<Reply> Bad = ReadStringArray(Call.Body, "configuratorKeycodes", Keycodes, &bListed))
	{
		return *Bad;
	}
	// An absent list is refused but an empty one is not: [] passes and answers with zero results.
	// bListed tells the two apart.
	if (!bListed)
	{
		return BadField("configuratorKeycodes", "given, as an array of configurator keycodes");
	}
	if (Call.Body.contains("options") && !Call.Body["options"].is_object())
	{
		return BadField("options", "an object");
	}
	const ProjectData& Project = *Call.Project;
	// Without a unit the tree shows the finishes a unit has before anything was chosen.
	if (!Unit.empty() && Project.FindUnit(Unit) == nullptr)
	{
		return UnitNotFound();
	}
	// Without a unit the choices are empty, so RoomsFor marks the default product of each group.
	const SelectionStore::Choices Saved = Unit.empty() ? SelectionStore::Choices() : Call.State.Selections.Find(Project.Keycode(), Unit);
	Json Rooms = Json::array();
	for (const size_t Configurator : ConfiguratorsOf(Project, Keycodes))
	{
		// RoomsFor returns a fresh copy, so its rooms can be moved out and joined into one flat
		// list.
		for (Json& Room : RoomsFor(Project, Configurator, Saved))
		{
			Rooms.push_back(std::move(Room));
		}
	}
	Json Content;
	// The count is taken before the next line moves the rooms away.
	Content["results"] = Rooms.size();
	Content["data"] = std::move(Rooms);
	return OkReply(std::move(Content));
}

Reply HandleSelectedProducts(RouteCall& Call)
{
	if (std::optional<Reply> Refusal = RequireProject(Call))
	{
		return *Refusal;
	}
	std::string Unit;
	std::vector<std::string> Keycodes;
	if (std::optional<Reply> Bad = RequireString(Call.Body, "unit", Unit))
	{
		return *Bad;
	}
	if (std::optional<Reply> Bad = ReadStringArray(Call.Body, "configuratorKeycodes", Keycodes))
	{
		return *Bad;
	}
	const ProjectData& Project = *Call.Project;
	if (Project.FindUnit(Unit) == nullptr)
	{
		return UnitNotFound();
	}
	// An absent and an empty list mean the same here, namely the configurators that apply to the
	// unit.
	std::vector<size_t> Configurators = Keycodes.empty() ? ConfiguratorsForUnit(Project, Unit) : ConfiguratorsOf(Project, Keycodes);
	// A configurator that does not apply to the unit holds nothing the unit could have chosen.
	std::erase_if(Configurators, [&Project, &Unit](size_t Configurator) { return !Project.AppliesTo(Configurator, Unit); });
	return OkReply(Json{{"data", SelectionFor(Project, Configurators, Call.State.Selections.Find(Project.Keycode(), Unit))}});
}

Reply HandleConfiguratorSave(RouteCall& Call)
{
	if (std::optional<Reply> Refusal = RequireProject(Call))
	{
		return *Refusal;
	}
	std::string Unit;
	if (std::optional<Reply> Bad = RequireString(Call.Body, "home", Unit))
	{
		return *Bad;
	}
	const auto Products = Call.Body.find("products");
	// An empty array passes: nothing is added to the update, and the reply shows the unit's
	// selection.
	if (Products == Call.Body.end() || !Products->is_array())
	{
		return BadField("products", "an array of product ids");
	}
	const ProjectData& Project = *Call.Project;
	const Json* Home = Project.FindUnit(Unit);
	if (Home == nullptr)
	{
		return UnitNotFound();
	}
	// Validate the whole selection before storing any of it.
	SelectionStore::Choices Update;
	for (const Json& Value : *Products)
	{
		const std::optional<long long> Id = IntegerOf(Value);
		if (!Id)
		{
			return BadField("products", "an array of product ids");
		}
		const ConfiguratorProduct* Product = Project.FindProduct(*Id);
		// The null test must stay first, as the second half reads the product.
		if (Product == nullptr || !Project.AppliesTo(Product->Configurator, Unit))
		{
			return ErrorReply(400, "Bad request", "Product " + std::to_string(*Id) + " is not offered for this unit");
		}
		// emplace keeps the first product of a group and reports a repeat. Product 11 sent twice
		// passes as a harmless duplicate; 11 and then 12 of the same group is refused.
		if (!Update.emplace(Product->Group, *Id).second && Update[Product->Group] != *Id)
		{
			return ErrorReply(400, "Bad request", "Two products of one group: a unit has one product per group");
		}
	}
	// Taken from the project's record, so the choices are stored under the project's spelling of
	// the keycode and not the request's.
	const std::string Keycode = (*Home)["keycode"].get<std::string>();
	Call.State.Selections.Merge(Project.Keycode(), Keycode, Update);
	// Read back after the merge for all configurators of the unit, so the reply also lists groups
	// the request did not mention, with their saved or default product.
	const Json Selection = SelectionFor(Project, ConfiguratorsForUnit(Project, Keycode), Call.State.Selections.Find(Project.Keycode(), Keycode));
	return OkReply(Json{{"data", {{"home", Keycode}, {"products", Selection}}}});
}

} // namespace QuorvaneLocal::Private
