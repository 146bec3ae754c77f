#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace QuorvaneLocal::Private
{

/** Where a configurator product sits: which configurator and which group of it. */
struct ConfiguratorProduct
{
	size_t Configurator = 0;
	long long Group = 0;
};

/**
 * One sample project, read from its folder: project.json (the project record, feature tags, companies, unit
 * groups), units.json and, when present, configurators.json. Records are kept as the service sends them; keycodes
 * are found ignoring ASCII case. Read-only while serving.
 */
class ProjectData
{
public:
	bool Load(const std::filesystem::path& Folder, std::string& Error);

	/** Replaces the "{cdn}" marker at the start of every string with the CDN root. */
	void ResolveCdnUrls(const std::string& CdnRoot);

	const std::string& Keycode() const { return ProjectKeycode; }
	const std::string& ApiKey() const { return Key; }
	const nlohmann::ordered_json& Record() const { return Project; }
	const nlohmann::ordered_json& FeatureTags() const { return Tags; }
	const std::vector<nlohmann::ordered_json>& Companies() const { return CompanyList; }
	const std::vector<nlohmann::ordered_json>& UnitGroups() const { return UnitGroupList; }
	const std::vector<nlohmann::ordered_json>& Units() const { return UnitList; }

	/** Stored form: keycode, name, isPublic, isLocked, unitGroup, homeKeycodes, rooms (the reply's tree). */
	const std::vector<nlohmann::ordered_json>& Configurators() const { return ConfiguratorList; }

	const nlohmann::ordered_json* FindCompany(std::string_view Keycode) const;
	const nlohmann::ordered_json* FindUnitGroup(std::string_view Keycode) const;
	const nlohmann::ordered_json* FindUnit(std::string_view Keycode) const;
	int FindConfigurator(std::string_view Keycode) const;
	const ConfiguratorProduct* FindProduct(long long Id) const;

	/** The product of a group that a unit has while nothing else was chosen. */
	long long DefaultProduct(long long Group) const;

	/** The unit is one of the configurator's homes. */
	bool AppliesTo(size_t Configurator, std::string_view UnitKeycode) const;

private:
	bool LoadConfigurators(const nlohmann::ordered_json& Root, const std::string& Where, std::string& Error);

	std::string ProjectKeycode;
	std::string Key;
	nlohmann::ordered_json Project;
	nlohmann::ordered_json Tags = nlohmann::ordered_json::array();
	std::vector<nlohmann::ordered_json> CompanyList;
	std::vector<nlohmann::ordered_json> UnitGroupList;
	std::vector<nlohmann::ordered_json> UnitList;
	std::vector<nlohmann::ordered_json> ConfiguratorList;

	// Lower-case keycode -> index.
	std::unordered_map<std::string, size_t> CompanyIndex;
	std::unordered_map<std::string, size_t> UnitGroupIndex;
	std::unordered_map<std::string, size_t> UnitIndex;
	std::unordered_map<std::string, size_t> ConfiguratorIndex;
	std::unordered_map<long long, ConfiguratorProduct> Products;
	std::unordered_map<long long, long long> Defaults;
};

} // namespace QuorvaneLocal::Private
