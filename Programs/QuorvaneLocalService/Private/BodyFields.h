#pragma once

#include "Reply.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace QuorvaneLocal::Private
{

/** An integer given as a JSON number; a float counts when it holds a whole value (clients send ints as doubles). */
std::optional<long long> IntegerOf(const nlohmann::ordered_json& Value);

/** A JSON string with at least one character. */
bool IsNonEmptyString(const nlohmann::ordered_json& Value);

/** Optional string field: absent leaves Out untouched; any other type is a 400 reply. */
std::optional<Reply> ReadString(const nlohmann::ordered_json& Body, const char* Key, std::string& Out);

/** Required string field: absent or of another type is a 400 reply. */
std::optional<Reply> RequireString(const nlohmann::ordered_json& Body, const char* Key, std::string& Out);

/** Optional array of strings: absent leaves Out empty and bPresent false. */
std::optional<Reply> ReadStringArray(const nlohmann::ordered_json& Body, const char* Key, std::vector<std::string>& Out, bool* bPresent = nullptr);

/** A 400 envelope naming the field and what it must hold. */
Reply BadField(const std::string& Key, const char* Expected);

} // namespace QuorvaneLocal::Private
