/*
 * Two factories built alike, one for configurator data assets and one for item overrides. Each
 * refuses a null or unrelated class with a log error and a null result, and otherwise creates an
 * object of the requested class.
 */
#include "ConfiguratorDataAssetFactory.h"

#include "QuorvaneConfiguratorDataAsset.h"
#include "QuorvaneProEditorLog.h"

UConfiguratorDataAssetFactory::UConfiguratorDataAssetFactory()
{
	bCreateNew = true;
	bEditAfterNew = true;
	SupportedClass = UQuorvaneConfiguratorDataAsset::StaticClass();
}

UObject* UConfiguratorDataAssetFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	// IsChildOf is also true for the class itself, so the base class and its subclasses both pass.
	if (!InClass || !InClass->IsChildOf(UQuorvaneConfiguratorDataAsset::StaticClass()))
	{
		UE_LOG(LogQuorvaneProEditor, Error, TEXT("%s makes assets of QuorvaneConfiguratorDataAsset only, not of %s."), *GetClass()->GetName(), InClass ? *InClass->GetName() : TEXT("(null)"));
		return nullptr;
	}
	// Creating from InClass keeps a requested subclass. RF_Transactional lets later edits of the
	// asset be recorded for undo.
	return NewObject<UQuorvaneConfiguratorDataAsset>(InParent, InClass, InName, Flags | RF_Transactional);
}

UConfiguratorItemOverrideFactory::UConfiguratorItemOverrideFactory()
{
	bCreateNew = true;
	bEditAfterNew = true;
	SupportedClass = UQuorvaneConfiguratorItemOverride::StaticClass();
}

UObject* UConfiguratorItemOverrideFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	if (!InClass || !InClass->IsChildOf(UQuorvaneConfiguratorItemOverride::StaticClass()))
	{
		UE_LOG(LogQuorvaneProEditor, Error, TEXT("%s makes assets of QuorvaneConfiguratorItemOverride only, not of %s."), *GetClass()->GetName(), InClass ? *InClass->GetName() : TEXT("(null)"));
		return nullptr;
	}
	return NewObject<UQuorvaneConfiguratorItemOverride>(InParent, InClass, InName, Flags | RF_Transactional);
}
