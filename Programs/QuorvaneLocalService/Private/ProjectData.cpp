/*
 * Loads one sample project from its JSON files into memory and answers lookups on it. Load checks
 * each file as it goes and stops at the first problem with a message naming the file. Records are
 * copied into vectors, and side maps translate lower-case keycodes into vector positions. The
 * order matters: units are checked against the unit groups, and configurators against the units,
 * so each must already be loaded. Configurators also fill two maps keyed by number, one placing
 * each product and one giving each group's default product.
 */
#include "ProjectData.h"

#include "BodyFields.h"
#include "ServiceData.h"
#include "TextUtil.h"

namespace QuorvaneLocal::Private
{

namespace
{

using Json = nlohmann::ordered_json;

// Gives an empty string when the keycode is missing or not a string, which ReadRecords rejects and
// which therefore matches no stored record.
std::string KeycodeOf(const Json& Record)
{
	const auto Found = Record.find("keycode");
	return Found != Record.end() && Found->is_string() ? Found->get<std::string>() : std::string();
}

// An array of records with unique non-empty keycodes, indexed by their lower-case keycode.
bool ReadRecords(const Json& Root, const char* Key, const std::string& Where, std::vector<Json>& Out,
	std::unordered_map<std::string, size_t>& Index, std::string& Error)
{
	const auto Found = Root.find(Key);
	if (Found == Root.end() || !Found->is_array())
	{
		Error = Where + "\"" + Key + "\" must be an array";
		return false;
	}
	for (const Json& Record : *Found)
	{
		const std::string Keycode = Record.is_object() ? KeycodeOf(Record) : std::string();
		if (Keycode.empty())
		{
			Error = Where + "every entry of \"" + Key + "\" needs a non-empty \"keycode\"";
			return false;
		}
		// Out.size() is the position the record is about to take, so the index entry must be made
		// before the push_back. Keys are lower-cased, so "A1" and "a1" count as duplicates.
		if (!Index.emplace(ToLowerAscii(Keycode), Out.size()).second)
		{
			Error = Where + "the keycode " + Keycode + " appears twice in \"" + Key + "\"";
			return false;
		}
		Out.push_back(Record);
	}
	return true;
}

// The pointer refers into the vector, so it stays valid only until that vector is changed or
// reloaded. An unknown keycode gives null.
const Json* FindIn(const std::vector<Json>& Records, const std::unordered_map<std::string, size_t>& Index, std::string_view Keycode)
{
	const auto Found = Index.find(ToLowerAscii(Keycode));
	return Found == Index.end() ? nullptr : &Records[Found->second];
}

// Rooms and groups are {"id", "instance": {"name"}, "children": [...]}; the caller checks what is below.
bool IsTreeNode(const Json& Node)
{
	// The order of the tests matters: indexing a const Json with a missing key is not allowed, so
	// contains comes before each use of the brackets.
	return Node.is_object() && IntegerOf(Node.value("id", Json())).has_value() && Node.contains("instance")
		&& Node["instance"].is_object() && Node["instance"].value("name", Json()).is_string() && Node.contains("children")
		&& Node["children"].is_array();
}

} // namespace

// Starts from an empty object, so a second call keeps nothing of the first. After a false return
// the object may be partly filled and should not be used.
bool ProjectData::Load(const std::filesystem::path& Folder, std::string& Error)
{
	*this = ProjectData();
	Json Root;
	if (!ReadJsonFile(Folder / "project.json", Root, Error))
	{
		return false;
	}
	std::string Where = (Folder / "project.json").string() + ": ";
	if (!Root.is_object() || !Root.contains("project") || !Root["project"].is_object())
	{
		Error = Where + "\"project\" must be an object";
		return false;
	}
	Project = Root["project"];
	// The type of "apiKey" is tested before value is called on it, because value throws on
	// anything but an object.
	if (!IsNonEmptyString(Project.value("keycode", Json())) || !Project.contains("apiKey") || !Project["apiKey"].is_object()
		|| !IsNonEmptyString(Project["apiKey"].value("apiKey", Json())))
	{
		Error = Where + "the project needs a non-empty \"keycode\" and \"apiKey\": {\"apiKey\": ...}";
		return false;
	}
	ProjectKeycode = Project["keycode"].get<std::string>();
	Key = Project["apiKey"]["apiKey"].get<std::string>();
	if (Root.contains("featureTags"))
	{
		Tags = Root["featureTags"];
		if (!Tags.is_array())
		{
			Error = Where + "\"featureTags\" must be an array";
			return false;
		}
	}
	if (!ReadRecords(Root, "companies", Where, CompanyList, CompanyIndex, Error)
		|| !ReadRecords(Root, "unitGroups", Where, UnitGroupList, UnitGroupIndex, Error))
	{
		return false;
	}

	// Root can be reused here because everything needed from project.json has been copied out of
	// it.
	if (!ReadJsonFile(Folder / "units.json", Root, Error))
	{
		return false;
	}
	Where = (Folder / "units.json").string() + ": ";
	if (!Root.is_object())
	{
		Error = Where + "the top level must be an object";
		return false;
	}
	if (!ReadRecords(Root, "units", Where, UnitList, UnitIndex, Error))
	{
		return false;
	}
	for (const Json& Unit : UnitList)
	{
		// A missing "homeGroup" becomes an empty object, whose empty keycode finds no unit group,
		// so the unit is refused by the same test as one with an unknown group.
		const Json& Group = Unit.value("homeGroup", Json::object());
		if (!Group.is_object() || FindUnitGroup(KeycodeOf(Group)) == nullptr)
		{
			Error = Where + "the unit " + KeycodeOf(Unit) + " names no unit group of the project in \"homeGroup\"";
			return false;
		}
	}

	const std::filesystem::path ConfiguratorFile = Folder / "configurators.json";
	std::error_code Missing;
	// Configurators are optional: without the file the load succeeds with an empty list.
	if (!std::filesystem::exists(ConfiguratorFile, Missing))
	{
		return true;
	}
	return ReadJsonFile(ConfiguratorFile, Root, Error) && LoadConfigurators(Root, ConfiguratorFile.string() + ": ", Error);
}

// Runs after the units are loaded, since FindUnit checks the homes. Products and Defaults are
// shared by all configurators, so a product or group id may not be repeated even in another
// configurator.
bool ProjectData::LoadConfigurators(const Json& Root, const std::string& Where, std::string& Error)
{
	if (!Root.is_object())
	{
		Error = Where + "the top level must be an object";
		return false;
	}
	if (!ReadRecords(Root, "configurators", Where, ConfiguratorList, ConfiguratorIndex, Error))
	{
		return false;
	}
	for (size_t Index = 0; Index < ConfiguratorList.size(); ++Index)
	{
		const Json& Configurator = ConfiguratorList[Index];
		const std::string Name = Where + "configurator " + KeycodeOf(Configurator) + ": ";
		const Json Homes = Configurator.value("homeKeycodes", Json());
		const Json Rooms = Configurator.value("rooms", Json());
		if (!Configurator.value("name", Json()).is_string() || !Homes.is_array() || !Rooms.is_array())
		{
			Error = Name + "needs \"name\", \"homeKeycodes\" and \"rooms\"";
			return false;
		}
		for (const Json& Home : Homes)
		{
			if (!Home.is_string() || FindUnit(Home.get<std::string>()) == nullptr)
			{
				Error = Name + "every home must be the keycode of a unit of the project";
				return false;
			}
		}
		for (const Json& Room : Rooms)
		{
			if (!IsTreeNode(Room))
			{
				Error = Name + "every room needs \"id\", \"instance\": {\"name\"} and \"children\"";
				return false;
			}
			for (const Json& Group : Room["children"])
			{
				const std::optional<long long> GroupId = IsTreeNode(Group) ? IntegerOf(Group["id"]) : std::nullopt;
				// Refusing a group without products guarantees that First is set when the default
				// is chosen below.
				if (!GroupId || Group["children"].empty() || Defaults.contains(*GroupId))
				{
					Error = Name + "every group needs a unique \"id\", \"instance\": {\"name\"} and at least one product";
					return false;
				}
				// The product flagged in the data, or else the first, is what a unit has before any choice.
				std::optional<long long> First;
				std::optional<long long> Flagged;
				for (const Json& Product : Group["children"])
				{
					const std::optional<long long> Id = Product.is_object() ? IntegerOf(Product.value("id", Json())) : std::nullopt;
					if (!Id || Products.contains(*Id))
					{
						Error = Name + "every product needs a unique integer \"id\"";
						return false;
					}
					// Index is the configurator's position in ConfiguratorList, the same number
					// FindConfigurator returns.
					Products[*Id] = ConfiguratorProduct{Index, *GroupId};
					First = First ? First : Id;
					// Only a JSON true counts as flagged, and the first one wins. With products
					// 11, 12 and 13, where 12 and 13 are flagged, the default is 12; with none
					// flagged it is 11.
					if (!Flagged && Product.value("isSelected", Json()) == true)
					{
						Flagged = Id;
					}
				}
				Defaults[*GroupId] = Flagged ? *Flagged : *First;
			}
		}
	}
	return true;
}

// Edits the records in place, so their positions and the index maps stay valid. Load replaces all
// records, so this has to be called after it.
void ProjectData::ResolveCdnUrls(const std::string& CdnRoot)
{
	ResolveCdnMarkers(Project, CdnRoot);
	ResolveCdnMarkers(Tags, CdnRoot);
	for (std::vector<Json>* List : {&CompanyList, &UnitGroupList, &UnitList, &ConfiguratorList})
	{
		for (Json& Record : *List)
		{
			ResolveCdnMarkers(Record, CdnRoot);
		}
	}
}

const Json* ProjectData::FindCompany(std::string_view Keycode) const
{
	return FindIn(CompanyList, CompanyIndex, Keycode);
}

const Json* ProjectData::FindUnitGroup(std::string_view Keycode) const
{
	return FindIn(UnitGroupList, UnitGroupIndex, Keycode);
}

const Json* ProjectData::FindUnit(std::string_view Keycode) const
{
	return FindIn(UnitList, UnitIndex, Keycode);
}

// Returns a position rather than a pointer, for use with Configurators() and AppliesTo; -1 means
// unknown.
int ProjectData::FindConfigurator(std::string_view Keycode) const
{
	const auto Found = ConfiguratorIndex.find(ToLowerAscii(Keycode));
	return Found == ConfiguratorIndex.end() ? -1 : static_cast<int>(Found->second);
}

const ConfiguratorProduct* ProjectData::FindProduct(long long Id) const
{
	const auto Found = Products.find(Id);
	return Found == Products.end() ? nullptr : &Found->second;
}

// Returns -1 for a group id that no loaded configurator has.
long long ProjectData::DefaultProduct(long long Group) const
{
	const auto Found = Defaults.find(Group);
	return Found == Defaults.end() ? -1 : Found->second;
}

// Configurator must be a valid position, as nothing is checked here; a -1 from FindConfigurator
// has to be handled first. LoadConfigurators has ensured that every home is a string, which
// get_ref relies on.
bool ProjectData::AppliesTo(size_t Configurator, std::string_view UnitKeycode) const
{
	for (const Json& Home : ConfiguratorList[Configurator]["homeKeycodes"])
	{
		if (EqualsIgnoreCase(Home.get_ref<const std::string&>(), UnitKeycode))
		{
			return true;
		}
	}
	return false;
}

} // namespace QuorvaneLocal::Private
