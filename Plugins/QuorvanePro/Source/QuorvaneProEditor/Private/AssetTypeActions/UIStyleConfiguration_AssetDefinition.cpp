/*
 * Describes the UI style configuration asset to the editor: its display name, class, colour and
 * its place under the UI subcategory of QuorvaneAsset.
 */
#include "UIStyleConfiguration_AssetDefinition.h"

#include "Styling/QuorvaneUIStyleConfiguration.h"

#define LOCTEXT_NAMESPACE "UQuorvaneUIConfig_AssetDefinition"

FText UUIStyleConfiguration_AssetDefinition::GetAssetDisplayName() const
{
	return LOCTEXT("AssetTypeActions_QuorvaneUIConfig", "UI Style Configuration");
}

TSoftClassPtr<UObject> UUIStyleConfiguration_AssetDefinition::GetAssetClass() const
{
	return UQuorvaneUIStyleConfiguration::StaticClass();
}

FLinearColor UUIStyleConfiguration_AssetDefinition::GetAssetColor() const
{
	return FLinearColor(FColor::Emerald);
}

TConstArrayView<FAssetCategoryPath> UUIStyleConfiguration_AssetDefinition::GetAssetCategories() const
{
	// Built once, on the first call; the subcategory text is what sets it apart from the
	// configurator assets' category.
	static const FAssetCategoryPath Categories[] = {FAssetCategoryPath(LOCTEXT("Cat", "QuorvaneAsset"), LOCTEXT("SubCat", "UI"))};
	return TConstArrayView<FAssetCategoryPath>{Categories[0]};
}

#undef LOCTEXT_NAMESPACE
