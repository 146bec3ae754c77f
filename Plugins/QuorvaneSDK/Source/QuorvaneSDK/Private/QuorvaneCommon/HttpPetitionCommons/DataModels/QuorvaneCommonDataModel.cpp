/*
 * Maps API route values to URL paths and wraps them as routes of the API context.
 */
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"

FString FRouteExtensionAPI::GetRoute(int32 Route)
{
	// Indexed by the EAPIRoutes value, so the order must follow that enum: 2 gives /user/login,
	// while 14 is past the end and gives NONESET.
	static const TCHAR* const Routes[] = {
		TEXT("/"),
		TEXT("/project"),
		TEXT("/user/login"),
		TEXT("/user/token"),
		TEXT("/guest"),
		TEXT("/object-features"),
		TEXT("/company/"),
		TEXT("/unitgroup/"),
		TEXT("/unit/"),
		TEXT("/configurator/"),
		TEXT("/configurator/ug"),
		TEXT("/configurator/u"),
		TEXT("/configurator/selected-products"),
		TEXT("/configurator/save"),
	};
	if (Route < 0 || Route >= static_cast<int32>(UE_ARRAY_COUNT(Routes)))
	{
		return TEXT("NONESET");
	}
	return Routes[Route];
}

FRouteExtensionCommon FRouteExtensionAPI::Create(EAPIRoutes Route)
{
	return FRouteExtensionCommon::Create(EEC_API, GetRoute(Route));
}
