/*
 * Reads typed fields out of a request's JSON body for the route handlers. A reader returns an
 * empty optional when the handler may go on, and a ready 400 reply when the field has the wrong
 * type, so callers return that reply as it is.
 */
#include "BodyFields.h"

#include <cmath>

namespace QuorvaneLocal::Private
{

bool IsNonEmptyString(const nlohmann::ordered_json& Value)
{
	// The type test comes first because get_ref throws on a value of another type.
	return Value.is_string() && !Value.get_ref<const std::string&>().empty();
}

std::optional<long long> IntegerOf(const nlohmann::ordered_json& Value)
{
	if (Value.is_number_integer())
	{
		return Value.get<long long>();
	}
	if (Value.is_number_float())
	{
		const double Number = Value.get<double>();
		// Up to 2^53, about 9.007e15, a double holds whole numbers exactly, hence the bound. 3.0
		// gives 3; 3.5 and 9.0e15 give nothing.
		if (std::isfinite(Number) && std::trunc(Number) == Number && std::fabs(Number) < 9.0e15)
		{
			return static_cast<long long>(Number);
		}
	}
	return std::nullopt;
}

Reply BadField(const std::string& Key, const char* Expected)
{
	// Keys come from the caller: keep the echo short.
	return ErrorReply(400, "Bad request", "\"" + Key.substr(0, 64) + "\" must be " + Expected);
}

std::optional<Reply> ReadString(const nlohmann::ordered_json& Body, const char* Key, std::string& Out)
{
	const auto Found = Body.find(Key);
	if (Found == Body.end())
	{
		return std::nullopt;
	}
	if (!Found->is_string())
	{
		return BadField(Key, "a string");
	}
	Out = Found->get<std::string>();
	return std::nullopt;
}

std::optional<Reply> RequireString(const nlohmann::ordered_json& Body, const char* Key, std::string& Out)
{
	if (!Body.contains(Key))
	{
		return BadField(Key, "given, as a string");
	}
	return ReadString(Body, Key, Out);
}

std::optional<Reply> ReadStringArray(const nlohmann::ordered_json& Body, const char* Key, std::vector<std::string>& Out, bool* bPresent)
{
	Out.clear();
	const auto Found = Body.find(Key);
	if (bPresent != nullptr)
	{
		*bPresent = Found != Body.end();
	}
	if (Found == Body.end())
	{
		return std::nullopt;
	}
	if (!Found->is_array())
	{
		return BadField(Key, "an array of strings");
	}
	for (const auto& Item : *Found)
	{
		if (!Item.is_string())
		{
			return BadField(Key, "an array of strings");
		}
		// After a wrong item Out keeps the strings before it: ["a", 1] leaves "a" beside the 400.
		Out.push_back(Item.get<std::string>());
	}
	return std::nullopt;
}

} // namespace QuorvaneLocal::Private
