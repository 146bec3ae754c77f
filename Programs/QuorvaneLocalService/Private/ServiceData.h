#pragma once

#include "ProjectData.h"
#include "QuorvaneLocal/LocalService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace QuorvaneLocal::Private
{

/** Replaces the "{cdn}" marker at the start of every string in Value with the CDN root. */
void ResolveCdnMarkers(nlohmann::ordered_json& Value, const std::string& CdnRoot);

/** Reads a whole JSON file; false with a reason (file and parser position) on any failure. */
bool ReadJsonFile(const std::filesystem::path& File, nlohmann::ordered_json& Out, std::string& Error);

/** What the service knows from its data folder. Loaded once per start, read-only while serving. */
struct ServiceData
{
	std::filesystem::path Dir;
	std::vector<std::string> ApiKeys;             // the projects' keys, then keys listed without project data
	std::vector<ProjectData> Projects;
	std::vector<SampleUser> Users;
	std::vector<nlohmann::ordered_json> Profiles; // parallel to Users: the "user" object of a login reply
	std::vector<std::vector<const ProjectData*>> UserProjects; // parallel to Users: what "/" lists for them

	bool Load(const std::filesystem::path& DataDir, std::string& Error);

	/** Gives CDN paths of the records ("{cdn}images/...") the service's CDN root. */
	void ResolveCdnUrls(const std::string& CdnRoot);

	bool IsApiKey(const std::string& Key) const;

	/** The project a key belongs to; null for keys listed without project data. */
	const ProjectData* ProjectForKey(const std::string& Key) const;

	/** Index into Users, or -1. E-mail addresses compare ignoring ASCII case. */
	int FindUser(const std::string& Email) const;

	std::filesystem::path CdnDir() const { return Dir / "cdn"; }

private:
	bool LoadProjects(const nlohmann::ordered_json& Root, const std::string& Where, std::string& Error);
	bool LoadUsers(const nlohmann::ordered_json& Root, const std::string& Where, std::string& Error);
};

} // namespace QuorvaneLocal::Private
