#include "RouteTable.h"
#include "SessionRoutes.h"

namespace QuorvaneLocal::Private
{

namespace
{
// Routes whose data the local service does not hold yet: credentials are still checked like everywhere else.
Reply NotServedYet(RouteCall&)
{
	return ErrorReply(501, "Not implemented", "The local service does not serve this route yet");
}
} // namespace

RouteTable MakeServiceRoutes()
{
	constexpr EApiKeyRule Key = EApiKeyRule::Required;
	constexpr EApiKeyRule KeyIfSent = EApiKeyRule::IfPresent;
	constexpr ETokenRule Token = ETokenRule::Required;
	constexpr ETokenRule NoToken = ETokenRule::Ignored;

	RouteTable Routes;
	Routes.Add("/guest", Key, NoToken, HandleGuest);
	Routes.Add("/user/token", Key, NoToken, HandleUserToken);
	Routes.Add("/user/login", KeyIfSent, NoToken, HandleUserLogin);

	// User projects: the editor's developer user asks with its session alone, before any project key is known.
	Routes.Add("/", KeyIfSent, Token, NotServedYet);
	Routes.Add("/object-features", Key, NoToken, NotServedYet);
	Routes.Add("/project", Key, Token, NotServedYet);
	Routes.Add("/company/", Key, Token, NotServedYet);
	Routes.Add("/unitgroup/", Key, Token, NotServedYet);
	Routes.Add("/unit/", Key, Token, NotServedYet);
	Routes.Add("/configurator/", Key, Token, NotServedYet);
	Routes.Add("/configurator/ug", Key, Token, NotServedYet);
	Routes.Add("/configurator/u", Key, Token, NotServedYet);
	Routes.Add("/configurator/selected-products", Key, Token, NotServedYet);
	Routes.Add("/configurator/save", Key, Token, NotServedYet);
	return Routes;
}

} // namespace QuorvaneLocal::Private
