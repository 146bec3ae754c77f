#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneConfiguratorBuilders.generated.h"

/** Body and route of a configurator read: a unit's tree, a unit group's configurators or a unit's selection. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneRequestConfiguratorBuilder : public UQuorvaneRequestBuilder
{
	GENERATED_BODY()

public:
	/** "keycode", "configuratorKeycodes" of one, "options" {"inverted": false}. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder|Configurator")
	static UQuorvaneRequestConfiguratorBuilder* ConfiguratorFromUnit(FString UnitKeycode, FString ConfiguratorKeycode);

	/** "keycode", "options" {"homes": bUnits}. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder|Configurator")
	static UQuorvaneRequestConfiguratorBuilder* ConfiguratorListFromUnitGroup(FString UnitGroupKeycode, bool bUnits = true);

	/** "unit", "configuratorKeycodes" of one. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder|Configurator")
	static UQuorvaneRequestConfiguratorBuilder* ConfiguratorSelectionFromUnit(FString UnitKeycode, FString ConfiguratorKeycode);

	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder|Configurator", meta = (ToolTip = "Request all configurator base by given Configurator keycodes"))
	static UQuorvaneRequestConfiguratorBuilder* ConfiguratorsFromKeycodes(TArray<FString> ConfiguratorKeycodes);

	/** An FRouteExtensionAPI::EAPIRoutes value; the request factory reads it to pick the route and the reply's shape. */
	int32 ApiRoute = FRouteExtensionAPI::EAPIR_Root;
};

/** Body and route of saving a unit's selected products. */
UCLASS(BlueprintType)
class QUORVANESDK_API UQuorvaneRequestConfiguratorSaveBuilder : public UQuorvaneRequestBuilder
{
	GENERATED_BODY()

public:
	/** "home", "products" with the ids in order. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|RequestBuilder|Configurator")
	static UQuorvaneRequestConfiguratorSaveBuilder* ConfiguratorSaveSelection(FString UnitKeycode, TArray<int32> ProductSelectionIds);

	/** An FRouteExtensionAPI::EAPIRoutes value. */
	int32 ApiRoute = FRouteExtensionAPI::EAPIR_Root;
};
