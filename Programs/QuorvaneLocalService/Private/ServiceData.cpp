/*
 * Loads service.json and the project folders it names into memory, then answers lookups by API key
 * and e-mail address. Load fills the projects and keys first and the users after them, because
 * each user's keycodes are resolved to pointers into Projects. ResolveCdnUrls edits the loaded
 * records in place, so it has to follow Load. The first failure stops loading with a reason in
 * Error and leaves the object partly filled, not fit for serving.
 */
#include "ServiceData.h"

#include "BodyFields.h"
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
	// With exceptions off, bad input yields a discarded value instead of a throw. An empty file
	// ends up here as well, since empty text is not valid JSON.
	Out = nlohmann::ordered_json::parse(Text.str(), nullptr, /*allow_exceptions=*/false);
	if (Out.is_discarded())
	{
		Error = File.string() + " is not valid JSON";
		return false;
	}
	return true;
}

// Walks arrays and objects recursively and rewrites string values in place; object keys stay as
// they are.
void ResolveCdnMarkers(nlohmann::ordered_json& Value, const std::string& CdnRoot)
{
	static constexpr std::string_view Marker = "{cdn}";
	if (Value.is_string())
	{
		std::string& Text = Value.get_ref<std::string&>();
		if (Text.starts_with(Marker))
		{
			// The root replaces just the marker and no slash is added: with the root "R/",
			// "{cdn}images/a.png" becomes "R/images/a.png". A marker further inside a string is
			// left alone.
			Text = CdnRoot + Text.substr(Marker.size());
		}
		return;
	}
	if (Value.is_structured())
	{
		for (nlohmann::ordered_json& Child : Value)
		{
			ResolveCdnMarkers(Child, CdnRoot);
		}
	}
}

bool ServiceData::Load(const std::filesystem::path& DataDir, std::string& Error)
{
	*this = ServiceData();
	// Set after the reset, which would wipe it, and before LoadProjects, which builds the project
	// folders' paths from it.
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
	return LoadProjects(Root, Where, Error) && LoadUsers(Root, Where, Error);
}

bool ServiceData::LoadProjects(const nlohmann::ordered_json& Root, const std::string& Where, std::string& Error)
{
	const auto Folders = Root.find("projects");
	if (Folders != Root.end() && !Folders->is_array())
	{
		Error = Where + "\"projects\" must be an array of folders";
		return false;
	}
	if (Folders != Root.end())
	{
		Projects.reserve(Folders->size());
		for (const auto& Folder : *Folders)
		{
			if (!IsNonEmptyString(Folder))
			{
				Error = Where + "every entry of \"projects\" must be a folder name";
				return false;
			}
			ProjectData& Project = Projects.emplace_back();
			if (!Project.Load(Dir / Folder.get<std::string>(), Error))
			{
				return false;
			}
			// Checked before this project's key is stored, or it would collide with itself. Shared
			// keys are an error because ProjectForKey could only ever reach the first of the two
			// projects.
			if (IsApiKey(Project.ApiKey()))
			{
				Error = Where + "two projects share one API key";
				return false;
			}
			ApiKeys.push_back(Project.ApiKey());
		}
	}

	// Keys without project data: enough for the session routes and the CDN.
	const auto Keys = Root.find("apiKeys");
	if (Keys != Root.end() && !Keys->is_array())
	{
		Error = Where + "\"apiKeys\" must be an array";
		return false;
	}
	if (Keys != Root.end())
	{
		for (const auto& Key : *Keys)
		{
			if (!IsNonEmptyString(Key))
			{
				Error = Where + "every API key must be a non-empty string";
				return false;
			}
			// A key repeated here, or already brought in by a project, is skipped without an
			// error.
			if (!IsApiKey(Key.get<std::string>()))
			{
				ApiKeys.push_back(Key.get<std::string>());
			}
		}
	}
	if (ApiKeys.empty())
	{
		Error = Where + "\"projects\" or \"apiKeys\" must give at least one API key";
		return false;
	}
	return true;
}

bool ServiceData::LoadUsers(const nlohmann::ordered_json& Root, const std::string& Where, std::string& Error)
{
	const auto UserList = Root.find("users");
	if (UserList != Root.end() && !UserList->is_array())
	{
		Error = Where + "\"users\" must be an array";
		return false;
	}
	if (UserList == Root.end())
	{
		return true;
	}
	for (const auto& Entry : *UserList)
	{
		// The empty default makes a missing field fail the same test as one of the wrong type.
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
		// Just the JSON boolean true grants this; "true" or 1 leaves it false.
		User.bDeveloper = Developer != Entry.end() && Developer->is_boolean() && Developer->get<bool>();
		// Runs before the user is stored, so a match means an earlier entry with the same address,
		// whatever its ASCII case.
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
		// These pointers aim at elements of Projects, so that vector must not grow, shrink or be
		// reordered once users are loaded.
		std::vector<const ProjectData*> Reachable;
		const auto Keycodes = Entry.find("projects");
		if (Keycodes != Entry.end() && !Keycodes->is_array())
		{
			Error = Where + "the projects of " + User.Email + " must be an array of project keycodes";
			return false;
		}
		for (const auto& Keycode : Keycodes != Entry.end() ? *Keycodes : nlohmann::ordered_json::array())
		{
			const ProjectData* Found = nullptr;
			for (const ProjectData& Project : Projects)
			{
				// A keycode that is not a string matches no project and so fails the load below.
				Found = Keycode.is_string() && EqualsIgnoreCase(Project.Keycode(), Keycode.get<std::string>()) ? &Project : Found;
			}
			if (Found == nullptr)
			{
				Error = Where + "a project of " + User.Email + " is not among \"projects\"";
				return false;
			}
			Reachable.push_back(Found);
		}
		// The three vectors are filled together, after the last check, so that one index finds the
		// same user in each of them.
		Profiles.push_back(Profile != Entry.end() ? *Profile : nlohmann::ordered_json::object());
		UserProjects.push_back(std::move(Reachable));
		Users.push_back(std::move(User));
	}
	return true;
}

void ServiceData::ResolveCdnUrls(const std::string& CdnRoot)
{
	for (ProjectData& Project : Projects)
	{
		Project.ResolveCdnUrls(CdnRoot);
	}
	for (nlohmann::ordered_json& Profile : Profiles)
	{
		ResolveCdnMarkers(Profile, CdnRoot);
	}
}

// Walks the projects, not ApiKeys, which is why a key can pass IsApiKey and still give null here.
const ProjectData* ServiceData::ProjectForKey(const std::string& Key) const
{
	for (const ProjectData& Project : Projects)
	{
		if (ConstantTimeEquals(Project.ApiKey(), Key))
		{
			return &Project;
		}
	}
	return nullptr;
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

// The index is also what a session stores as UserIndex, so the order of Users must not change
// while sessions are open.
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
