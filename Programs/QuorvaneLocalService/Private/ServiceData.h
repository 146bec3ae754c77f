#pragma once

#include "QuorvaneLocal/LocalService.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace QuorvaneLocal::Private
{

/** Reads a whole JSON file; false with a reason (file and parser position) on any failure. */
bool ReadJsonFile(const std::filesystem::path& File, nlohmann::ordered_json& Out, std::string& Error);

/** What the service knows from its data folder. Loaded once per start, read-only while serving. */
struct ServiceData
{
	std::filesystem::path Dir;
	std::vector<std::string> ApiKeys;
	std::vector<SampleUser> Users;
	std::vector<nlohmann::ordered_json> Profiles; // parallel to Users: the "user" object of a login reply

	bool Load(const std::filesystem::path& DataDir, std::string& Error);

	bool IsApiKey(const std::string& Key) const;

	/** Index into Users, or -1. E-mail addresses compare ignoring ASCII case. */
	int FindUser(const std::string& Email) const;

	std::filesystem::path CdnDir() const { return Dir / "cdn"; }
};

} // namespace QuorvaneLocal::Private
