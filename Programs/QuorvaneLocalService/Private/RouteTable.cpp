/*
 * Maps route strings to handlers and takes each API call through fixed gates: known route, POST
 * method, API key, session token, JSON body, then the handler. The first gate that refuses
 * supplies the reply, so a handler starts with its credentials checked and a body that is an
 * object. Sessions and project data are reached through ServiceState. The table itself has no
 * lock, so routes must be in place before calls are dispatched concurrently.
 */
#include "RouteTable.h"

#include "TextUtil.h"

namespace QuorvaneLocal::Private
{

void RouteTable::Add(std::string Route, EApiKeyRule ApiKey, ETokenRule Token, RouteHandler Handler)
{
	// Adding a route a second time replaces its rules and handler.
	Routes[std::move(Route)] = RouteEntry{ApiKey, Token, std::move(Handler)};
}

const RouteEntry* RouteTable::Find(std::string_view Route) const
{
	const auto Found = Routes.find(Route);
	// The pointer leads into the map and stays good while the table lives and the route is not
	// removed.
	return Found == Routes.end() ? nullptr : &Found->second;
}

namespace
{

std::optional<Reply> CheckApiKey(EApiKeyRule Rule, const ServiceData& Data, const RecordedRequest& Request)
{
	const std::optional<std::string> Key = Request.Header("Apikey");
	if (!Key || Key->empty())
	{
		// An empty header counts as no key at all, so this rule lets it pass, too.
		if (Rule == EApiKeyRule::IfPresent)
		{
			return std::nullopt;
		}
		return ErrorReply(401, "Missing API key", "Send the project's API key in the Apikey header");
	}
	if (!Data.IsApiKey(*Key))
	{
		return ErrorReply(403, "Invalid API key", "The API key is not valid for any project");
	}
	return std::nullopt;
}

std::optional<Reply> CheckSessionToken(const SessionStore& Sessions, const RecordedRequest& Request, std::optional<Session>& Caller)
{
	const std::optional<std::string> Authorization = Request.Header("Authorization");
	if (!Authorization || Authorization->empty())
	{
		return ErrorReply(401, "Missing session token", "Log in or open a guest session, then send Authorization: Bearer <token>");
	}
	static constexpr std::string_view Scheme = "Bearer ";
	// The scheme matches in any case and blanks around the token go: "bearer  abc " gives "abc".
	// Another scheme, such as "Basic abc", gives an empty token and is refused as malformed.
	const std::string Token = StartsWithIgnoreCase(*Authorization, Scheme)
		? TrimHttpWhitespace(std::string_view(*Authorization).substr(Scheme.size()))
		: std::string();
	if (Token.empty())
	{
		return ErrorReply(401, "Malformed Authorization header", "Expected Authorization: Bearer <token>");
	}
	Caller = Sessions.Find(Token);
	if (!Caller)
	{
		return ErrorReply(401, "Invalid or expired session token", "Log in again or open a new guest session");
	}
	return std::nullopt;
}

} // namespace

Reply DispatchApiRequest(const RouteTable& Routes, ServiceState& State, const RecordedRequest& Request, std::string_view Route)
{
	const RouteEntry* Entry = Routes.Find(Route);
	if (Entry == nullptr)
	{
		return ErrorReply(404, "Route not found", "The web service has no such route");
	}
	if (Request.Method != "POST")
	{
		return ErrorReply(405, "Method not allowed", "Service routes take POST with a JSON body");
	}
	if (std::optional<Reply> Refusal = CheckApiKey(Entry->ApiKey, State.Data, Request))
	{
		return *Refusal;
	}
	std::optional<Session> Caller;
	if (Entry->Token == ETokenRule::Required)
	{
		if (std::optional<Reply> Refusal = CheckSessionToken(State.Sessions, Request, Caller))
		{
			return *Refusal;
		}
	}

	nlohmann::ordered_json Body = nlohmann::ordered_json::object();
	// An empty body is treated as {}, so routes without parameters need not be sent one.
	if (!Request.Body.empty())
	{
		Body = nlohmann::ordered_json::parse(Request.Body, nullptr, /*allow_exceptions=*/false);
		if (Body.is_discarded())
		{
			return ErrorReply(400, "Bad request", "The body is not valid JSON");
		}
		if (!Body.is_object())
		{
			return ErrorReply(400, "Bad request", "The body must be a JSON object");
		}
	}

	const std::optional<std::string> Key = Request.Header("Apikey");
	// The call borrows State and Body by reference, and Body lives only in this function, so a
	// handler must not keep either for later work.
	RouteCall Call{State, Body, Caller, Key ? State.Data.ProjectForKey(*Key) : nullptr};
	try
	{
		return Entry->Handler(Call);
	}
	catch (const std::exception&)
	{
		// A handler bug must cost one request, never the service; what it was is not the caller's business.
		State.Log("a handler failed on " + std::string(Route.substr(0, 64)));
		return ErrorReply(500, "Internal server error", "The request could not be handled");
	}
}

} // namespace QuorvaneLocal::Private
