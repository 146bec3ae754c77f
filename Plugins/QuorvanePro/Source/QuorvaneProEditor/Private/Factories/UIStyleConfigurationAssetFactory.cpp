/*
 * A factory for UI style configuration assets, which checks the requested class before creating it
 * and returns null with a log error when it does not fit.
 */
#include "UIStyleConfigurationAssetFactory.h"

#include "QuorvaneProEditorLog.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"

UUIStyleConfigurationAssetFactory::UUIStyleConfigurationAssetFactory()
{
	bCreateNew = true;
	bEditAfterNew = true;
	SupportedClass = UQuorvaneUIStyleConfiguration::StaticClass();
}

UObject* UUIStyleConfigurationAssetFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	if (!InClass || !InClass->IsChildOf(UQuorvaneUIStyleConfiguration::StaticClass()))
	{
		UE_LOG(LogQuorvaneProEditor, Error, TEXT("%s makes assets of QuorvaneUIStyleConfiguration only, not of %s."), *GetClass()->GetName(), InClass ? *InClass->GetName() : TEXT("(null)"));
		return nullptr;
	}
	// Adding RF_Transactional to the caller's flags makes changes to the asset take part in undo
	// and redo.
	return NewObject<UQuorvaneUIStyleConfiguration>(InParent, InClass, InName, Flags | RF_Transactional);
}
