#include "ServiceData.h"

#include "TextUtil.h"

#include <fstream>
#include <sstream>

namespace QuorvaneLocal::Private
{

bool ReadJsonFile(const std::filesystem::path& File, nlohmann::ordered_json& Out, std::string& Error)
{
	std::ifstream In(File, std::ios::binary);
	if (!In)
	{
		Error = "cannot open " + File.string();
		return false;
	}
	std::ostringstream Text;
	Text << In.rdbuf();
	if (In.bad())
	{
		Error = "cannot read " + File.string();
		return false;
	}
	Out = nlohmann::ordered_json::parse(Text.str(), nullptr, /*allow_exceptions=*/false);
	if (Out.is_discarded())
	{
		Error = File.string() + " is not valid JSON";
		return false;
	}
	return true;
}

namespace
{
bool IsNonEmptyString(const nlohmann::ordered_json& Value)
{
	return Value.is_string() && !Value.get_ref<const std::string&>().empty();
}
} // namespace

bool ServiceData::Load(const std::filesystem::path& DataDir, std::string& Error)
{
	*this = ServiceData();
	Dir = DataDir;

	nlohmann::ordered_json Root;
	if (!ReadJsonFile(DataDir / "service.json", Root, Error))
	{
		return false;
	}
	const std::string Where = (DataDir / "service.json").string() + ": ";
	if (!Root.is_object())
	{
		Error = Where + "the top level must be an object";
		return false;
	}

	const auto Keys = Root.find("apiKeys");
	if (Keys == Root.end() || !Keys->is_array() || Keys->empty())
	{
		Error = Where + "\"apiKeys\" must be a non-empty array";
		return false;
	}
	for (const auto& Key : *Keys)
	{
		if (!IsNonEmptyString(Key))
		{
			Error = Where + "every API key must be a non-empty string";
			return false;
		}
		ApiKeys.push_back(Key.get<std::string>());
	}

	const auto UserList = Root.find("users");
	if (UserList != Root.end() && !UserList->is_array())
	{
		Error = Where + "\"users\" must be an array";
		return false;
	}
	if (UserList != Root.end())
	{
		for (const auto& Entry : *UserList)
		{
			if (!Entry.is_object() || !IsNonEmptyString(Entry.value("email", nlohmann::ordered_json()))
				|| !IsNonEmptyString(Entry.value("password", nlohmann::ordered_json())))
			{
				Error = Where + "every user needs a non-empty \"email\" and \"password\"";
				return false;
			}
			SampleUser User;
			User.Email = Entry["email"].get<std::string>();
			User.Password = Entry["password"].get<std::string>();
			const auto Developer = Entry.find("developer");
			User.bDeveloper = Developer != Entry.end() && Developer->is_boolean() && Developer->get<bool>();
			if (FindUser(User.Email) >= 0)
			{
				Error = Where + "the user " + User.Email + " appears twice";
				return false;
			}
			const auto Profile = Entry.find("profile");
			if (Profile != Entry.end() && !Profile->is_object())
			{
				Error = Where + "the profile of " + User.Email + " must be an object";
				return false;
			}
			Profiles.push_back(Profile != Entry.end() ? *Profile : nlohmann::ordered_json::object());
			Users.push_back(std::move(User));
		}
	}
	return true;
}

bool ServiceData::IsApiKey(const std::string& Key) const
{
	for (const std::string& Known : ApiKeys)
	{
		if (ConstantTimeEquals(Known, Key))
		{
			return true;
		}
	}
	return false;
}

int ServiceData::FindUser(const std::string& Email) const
{
	for (size_t Index = 0; Index < Users.size(); ++Index)
	{
		if (EqualsIgnoreCase(Users[Index].Email, Email))
		{
			return static_cast<int>(Index);
		}
	}
	return -1;
}

} // namespace QuorvaneLocal::Private
