#pragma once

#include "RouteTable.h"

namespace QuorvaneLocal::Private
{

/** "/guest": a fresh session without a user. */
Reply HandleGuest(RouteCall& Call);

/** "/user/token": the session of the body's "token", answered like a login. */
Reply HandleUserToken(RouteCall& Call);

/** "/user/login": "email" and "password" against the sample users. */
Reply HandleUserLogin(RouteCall& Call);

} // namespace QuorvaneLocal::Private
