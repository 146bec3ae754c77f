/*
 * Describes two asset types to the editor, the configurator data asset and the configurator items
 * override: the display name, class, colour and category of each. Both use the same category texts
 * and differ in name, class and colour.
 */
#include "ConfiguratorDataAsset_AssetDefinition.h"

#include "QuorvaneConfiguratorDataAsset.h"

#define LOCTEXT_NAMESPACE "UConfiguratorDataAsset_AssetDefinition"

FText UConfiguratorDataAsset_AssetDefinition::GetAssetDisplayName() const
{
	return LOCTEXT("AssetTypeActions_ConfiguratorDataAsset", "Configurator Data Asset");
}

TSoftClassPtr<UObject> UConfiguratorDataAsset_AssetDefinition::GetAssetClass() const
{
	return UQuorvaneConfiguratorDataAsset::StaticClass();
}

FLinearColor UConfiguratorDataAsset_AssetDefinition::GetAssetColor() const
{
	return FLinearColor(FColor::Purple);
}

TConstArrayView<FAssetCategoryPath> UConfiguratorDataAsset_AssetDefinition::GetAssetCategories() const
{
	// Static, so the path is built on the first call and kept for later ones.
	static const FAssetCategoryPath Categories[] = {FAssetCategoryPath(LOCTEXT("Cat", "QuorvaneAsset"), LOCTEXT("SubCat", "Configurator"))};
	return TConstArrayView<FAssetCategoryPath>{Categories[0]};
}

#undef LOCTEXT_NAMESPACE

// The keys Cat and SubCat occur in both halves of the file. Texts are looked up by namespace and
// key together, so the second namespace lets each half be translated on its own.
#define LOCTEXT_NAMESPACE "UConfiguratorItemOverride_AssetDefinition"

FText UConfiguratorItemOverride_AssetDefinition::GetAssetDisplayName() const
{
	return LOCTEXT("AssetTypeActions_ConfiguratorItemOverride", "Configurator Items Override");
}

TSoftClassPtr<UObject> UConfiguratorItemOverride_AssetDefinition::GetAssetClass() const
{
	return UQuorvaneConfiguratorItemOverride::StaticClass();
}

FLinearColor UConfiguratorItemOverride_AssetDefinition::GetAssetColor() const
{
	return FLinearColor(FColor::Emerald);
}

TConstArrayView<FAssetCategoryPath> UConfiguratorItemOverride_AssetDefinition::GetAssetCategories() const
{
	static const FAssetCategoryPath Categories[] = {FAssetCategoryPath(LOCTEXT("Cat", "QuorvaneAsset"), LOCTEXT("SubCat", "Configurator"))};
	return TConstArrayView<FAssetCategoryPath>{Categories[0]};
}

#undef LOCTEXT_NAMESPACE
