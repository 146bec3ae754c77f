/*
 * Prepares requests for the configurator routes. Each factory creates a builder, sets its route,
 * then writes its arguments into the JSON object that the builder returns from GetRequestObject.
 * The factories differ in route and in key names, and none of them sends the request.
 */
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"

#include "UObject/Package.h"

namespace
{
	template <typename BuilderType>
	BuilderType* MakeBuilder(FRouteExtensionAPI::EAPIRoutes Route)
	{
		// The transient package is never saved, and being the outer does not keep the builder
		// alive for the garbage collector.
		BuilderType* Builder = NewObject<BuilderType>(GetTransientPackage());
		Builder->ApiRoute = Route;
		return Builder;
	}

	UQuorvaneJsonObject* MakeOptions(const TCHAR* Key, bool bValue)
	{
		UQuorvaneJsonObject* Options = UQuorvaneJsonObject::ConstructJsonObject();
		Options->SetBoolField(Key, bValue);
		return Options;
	}
}

UQuorvaneRequestConfiguratorBuilder* UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(FString UnitKeycode, FString ConfiguratorKeycode)
{
	UQuorvaneRequestConfiguratorBuilder* Builder = MakeBuilder<UQuorvaneRequestConfiguratorBuilder>(FRouteExtensionAPI::EAPIR_ConfiguratorUnit);
	UQuorvaneJsonObject* Body = Builder->GetRequestObject();
	Body->SetStringField(TEXT("keycode"), UnitKeycode);
	// The single keycode becomes a one-element list: "C1" is passed as ["C1"], and an empty string
	// still makes one element.
	Body->SetStringArrayField(TEXT("configuratorKeycodes"), {ConfiguratorKeycode});
	Body->SetObjectField(TEXT("options"), MakeOptions(TEXT("inverted"), false));
	return Builder;
}

UQuorvaneRequestConfiguratorBuilder* UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(FString UnitGroupKeycode, bool bUnits)
{
	UQuorvaneRequestConfiguratorBuilder* Builder = MakeBuilder<UQuorvaneRequestConfiguratorBuilder>(FRouteExtensionAPI::EAPIR_ConfiguratorUnitGroup);
	UQuorvaneJsonObject* Body = Builder->GetRequestObject();
	Body->SetStringField(TEXT("keycode"), UnitGroupKeycode);
	// The flag travels under the key "homes": bUnits = true gives options {"homes": true}.
	Body->SetObjectField(TEXT("options"), MakeOptions(TEXT("homes"), bUnits));
	return Builder;
}

UQuorvaneRequestConfiguratorBuilder* UQuorvaneRequestConfiguratorBuilder::ConfiguratorSelectionFromUnit(FString UnitKeycode, FString ConfiguratorKeycode)
{
	UQuorvaneRequestConfiguratorBuilder* Builder = MakeBuilder<UQuorvaneRequestConfiguratorBuilder>(FRouteExtensionAPI::EAPIR_ConfiguratorSelectedProducts);
	UQuorvaneJsonObject* Body = Builder->GetRequestObject();
	// The unit's keycode goes under "unit" here, under "keycode" in ConfiguratorFromUnit and under
	// "home" when saving; the keys are not interchangeable.
	Body->SetStringField(TEXT("unit"), UnitKeycode);
	Body->SetStringArrayField(TEXT("configuratorKeycodes"), {ConfiguratorKeycode});
	return Builder;
}

UQuorvaneRequestConfiguratorBuilder* UQuorvaneRequestConfiguratorBuilder::ConfiguratorsFromKeycodes(TArray<FString> ConfiguratorKeycodes)
{
	UQuorvaneRequestConfiguratorBuilder* Builder = MakeBuilder<UQuorvaneRequestConfiguratorBuilder>(FRouteExtensionAPI::EAPIR_ConfiguratorUnit);
	// Shares its route with ConfiguratorFromUnit, but the body gets neither "keycode" nor
	// "options" here. The list is handed over unfiltered, even when empty.
	Builder->GetRequestObject()->SetStringArrayField(TEXT("configuratorKeycodes"), ConfiguratorKeycodes);
	return Builder;
}

UQuorvaneRequestConfiguratorSaveBuilder* UQuorvaneRequestConfiguratorSaveBuilder::ConfiguratorSaveSelection(FString UnitKeycode, TArray<int32> ProductSelectionIds)
{
	UQuorvaneRequestConfiguratorSaveBuilder* Builder = MakeBuilder<UQuorvaneRequestConfiguratorSaveBuilder>(FRouteExtensionAPI::EAPIR_ConfiguratorSave);
	UQuorvaneJsonObject* Body = Builder->GetRequestObject();
	Body->SetStringField(TEXT("home"), UnitKeycode);
	// The ids are handed over as given, with no check for duplicates or an empty list.
	Body->SetNumberIntArrayField(TEXT("products"), ProductSelectionIds);
	return Builder;
}
