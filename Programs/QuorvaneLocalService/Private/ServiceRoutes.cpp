#include "DataRoutes.h"
#include "RouteTable.h"
#include "SessionRoutes.h"

namespace QuorvaneLocal::Private
{

namespace
{
// In the client's route table, but no request of the client sends it and nothing defines its reply.
Reply NotServed(RouteCall&)
{
	return ErrorReply(501, "Not implemented", "This route has no defined request or reply");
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
	Routes.Add("/", KeyIfSent, Token, HandleUserProjects);
	Routes.Add("/object-features", Key, NoToken, HandleObjectFeatures);
	Routes.Add("/project", Key, Token, HandleProject);
	Routes.Add("/company/", Key, Token, HandleCompany);
	Routes.Add("/unitgroup/", Key, Token, HandleUnitGroup);
	Routes.Add("/unit/", Key, Token, HandleUnit);
	Routes.Add("/configurator/", Key, Token, NotServed);
	Routes.Add("/configurator/ug", Key, Token, HandleConfiguratorUnitGroup);
	Routes.Add("/configurator/u", Key, Token, HandleConfiguratorUnit);
	Routes.Add("/configurator/selected-products", Key, Token, HandleSelectedProducts);
	Routes.Add("/configurator/save", Key, Token, HandleConfiguratorSave);
	return Routes;
}

} // namespace QuorvaneLocal::Private
