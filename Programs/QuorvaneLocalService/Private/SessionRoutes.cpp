#include "SessionRoutes.h"

#include "TextUtil.h"

namespace QuorvaneLocal::Private
{

namespace
{

const std::string* StringField(const nlohmann::ordered_json& Body, const char* Key)
{
	const auto Found = Body.find(Key);
	return (Found != Body.end() && Found->is_string()) ? &Found->get_ref<const std::string&>() : nullptr;
}

// The login reply's content: the token and the user's profile under "data"; a guest has an empty profile. A signed-in
// user's profile carries the session token too, as the profile record of the service has it.
Reply SessionReply(const ServiceData& Data, const std::string& Token, int UserIndex)
{
	nlohmann::ordered_json LoginData;
	LoginData["token"] = Token;
	nlohmann::ordered_json User = nlohmann::ordered_json::object();
	if (UserIndex >= 0)
	{
		User = Data.Profiles[static_cast<size_t>(UserIndex)];
		User["token"] = Token;
	}
	LoginData["user"] = std::move(User);
	nlohmann::ordered_json Content;
	Content["data"] = std::move(LoginData);
	return OkReply(std::move(Content));
}

Reply OpenSession(ServiceState& State, int UserIndex)
{
	const std::string Token = State.Sessions.Open(UserIndex);
	if (Token.empty())
	{
		State.Log("the random source failed, no session token could be issued");
		return ErrorReply(500, "Internal server error", "No session could be opened");
	}
	return SessionReply(State.Data, Token, UserIndex);
}

} // namespace

Reply HandleGuest(RouteCall& Call)
{
	return OpenSession(Call.State, -1);
}

Reply HandleUserToken(RouteCall& Call)
{
	const std::string* Token = StringField(Call.Body, "token");
	if (Token == nullptr || Token->empty())
	{
		return ErrorReply(400, "Bad request", "The body needs the string field token");
	}
	const std::optional<Session> Found = Call.State.Sessions.Find(*Token);
	if (!Found)
	{
		return ErrorReply(401, "Invalid or expired session token", "Log in again or open a new guest session");
	}
	return SessionReply(Call.State.Data, *Token, Found->UserIndex);
}

Reply HandleUserLogin(RouteCall& Call)
{
	const std::string* Email = StringField(Call.Body, "email");
	const std::string* Password = StringField(Call.Body, "password");
	if (Email == nullptr || Password == nullptr)
	{
		return ErrorReply(400, "Bad request", "The body needs the string fields email and password");
	}
	const int UserIndex = Call.State.Data.FindUser(*Email);
	// One answer for an unknown address and a wrong password, so addresses cannot be probed.
	if (UserIndex < 0 || !ConstantTimeEquals(Call.State.Data.Users[static_cast<size_t>(UserIndex)].Password, *Password))
	{
		return ErrorReply(401, "Invalid e-mail or password");
	}
	return OpenSession(Call.State, UserIndex);
}

} // namespace QuorvaneLocal::Private
