#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"
#include "QuorvaneCommonDataModel.generated.h"

/** The routes of the web service. */
USTRUCT()
struct QUORVANESDK_API FRouteExtensionAPI : public FRouteExtensionCommon
{
	GENERATED_BODY()

	enum EAPIRoutes : int32
	{
		EAPIR_Root = 0,
		EAPIR_Project,
		EAPIR_UserLogin,
		EAPIR_UserToken,
		EAPIR_Guest,
		EAPIR_ObjectFeatures,
		EAPIR_Company,
		EAPIR_UnitGroup,
		EAPIR_Unit,
		EAPIR_Configurator,
		EAPIR_ConfiguratorUnitGroup,
		EAPIR_ConfiguratorUnit,
		EAPIR_ConfiguratorSelectedProducts,
		EAPIR_ConfiguratorSave,
	};

	/** The route string of a value; "NONESET" outside the table. */
	static FString GetRoute(int32 Route);
	static FRouteExtensionCommon Create(EAPIRoutes Route);
};
