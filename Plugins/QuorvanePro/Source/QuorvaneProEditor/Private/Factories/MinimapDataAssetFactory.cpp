/*
 * A factory for minimap config assets; a null or unrelated class ends in a log error and a null
 * result instead of an asset.
 */
#include "MinimapDataAssetFactory.h"

#include "MinimapConfigAsset.h"
#include "QuorvaneProEditorLog.h"

UMinimapDataAssetFactory::UMinimapDataAssetFactory()
{
	bCreateNew = true;
	bEditAfterNew = true;
	SupportedClass = UMinimapConfigAsset::StaticClass();
}

UObject* UMinimapDataAssetFactory::FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn)
{
	if (!InClass || !InClass->IsChildOf(UMinimapConfigAsset::StaticClass()))
	{
		UE_LOG(LogQuorvaneProEditor, Error, TEXT("%s makes assets of MinimapConfigAsset only, not of %s."), *GetClass()->GetName(), InClass ? *InClass->GetName() : TEXT("(null)"));
		return nullptr;
	}
	// The template argument only types the result, so a requested subclass is what gets created.
	return NewObject<UMinimapConfigAsset>(InParent, InClass, InName, Flags);
}
