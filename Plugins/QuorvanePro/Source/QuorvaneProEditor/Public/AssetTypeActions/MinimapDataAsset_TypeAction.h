/*
 * Passes the asset category given at construction back to the editor through GetCategories, so the
 * registering code decides the menu placement.
 */
#pragma once

#include "CoreMinimal.h"
#include "AssetTypeActions_Base.h"

/** Names, colours and files minimap configurations in the content browser. */
class QUORVANEPROEDITOR_API FMinimapDataAsset_TypeAction : public FAssetTypeActions_Base
{
public:
	explicit FMinimapDataAsset_TypeAction(EAssetTypeCategories::Type InAssetCategory) : AssetCategory(InAssetCategory) {}

	virtual FText GetName() const override;
	virtual UClass* GetSupportedClass() const override;
	virtual FColor GetTypeColor() const override { return FColor::Purple; }
	virtual uint32 GetCategories() override { return AssetCategory; }

private:
	/* A bit mask, hence uint32 rather than the enum; fixed at construction. */
	uint32 AssetCategory;
};
