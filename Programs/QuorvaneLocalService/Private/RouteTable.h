#pragma once

#include "QuorvaneLocal/ServiceTypes.h"
#include "Reply.h"
#include "SelectionStore.h"
#include "ServiceData.h"
#include "SessionStore.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace QuorvaneLocal::Private
{

/** Everything a route handler may read or change. */
struct ServiceState
{
	ServiceData Data;
	SessionStore Sessions;
	SelectionStore Selections;
	std::function<void(const std::string&)> Log;
};

enum class EApiKeyRule
{
	Required,  // missing or unknown key: refused
	IfPresent, // no key is fine (the editor's developer login), an unknown one is refused
};

enum class ETokenRule
{
	Required, // "Authorization: Bearer <token>" of an open session
	Ignored,
};

/** One call, after its credentials passed. */
struct RouteCall
{
	ServiceState& State;
	const nlohmann::ordered_json& Body; // always an object
	std::optional<Session> Caller;      // the bearer's session, when the route requires one
	const ProjectData* Project = nullptr; // the project of the API key sent, when it has data
};

using RouteHandler = std::function<Reply(RouteCall&)>;

struct RouteEntry
{
	EApiKeyRule ApiKey = EApiKeyRule::Required;
	ETokenRule Token = ETokenRule::Required;
	RouteHandler Handler;
};

/** Routes as the client appends them to the API root ("/guest", "/unit/"), matched exactly. */
class RouteTable
{
public:
	void Add(std::string Route, EApiKeyRule ApiKey, ETokenRule Token, RouteHandler Handler);
	const RouteEntry* Find(std::string_view Route) const;

private:
	std::map<std::string, RouteEntry, std::less<>> Routes;
};

/** Every route of the web service with the credentials it demands. */
RouteTable MakeServiceRoutes();

/** Checks method, credentials and body of an API call and runs its handler. */
Reply DispatchApiRequest(const RouteTable& Routes, ServiceState& State, const RecordedRequest& Request, std::string_view Route);

} // namespace QuorvaneLocal::Private
