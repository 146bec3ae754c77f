#pragma once

#include "CoreMinimal.h"
#include "IAssetTypeActions.h"

/** The defaults of an asset type: opened in the generic asset editor, no extra context-menu actions. */
class ASSETTOOLS_API FAssetTypeActions_Base : public IAssetTypeActions
{
public:
	bool HasActions(const TArray<UObject*>& InObjects) const override { return false; }
	bool CanFilter() override { return true; }
	uint32 GetCategories() override { return EAssetTypeCategories::Misc; }
};
