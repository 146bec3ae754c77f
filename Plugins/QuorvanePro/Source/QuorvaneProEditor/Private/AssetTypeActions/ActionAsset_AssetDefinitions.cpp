/*
 * Tells the editor how to present two kinds of action asset, the interactive spot's and the unit
 * volume's. Each definition answers the same questions: display name, asset class, colour and
 * category. Colour and category come from shared constants, so a change there affects both kinds.
 */
#include "ActionAsset_AssetDefinitions.h"

#include "Features/InteractSpotPlacement/QrvISPActionsBase.h"
#include "Features/UnitVolume/UnitVolumeAction.h"

// This string is part of the identity of each LOCTEXT below, so changing it, or a key, detaches
// existing translations.
#define LOCTEXT_NAMESPACE "ActioAccsets_Factory"

namespace
{
	// Both kinds of action sit side by side in the content browser: one colour, one place.
	const FLinearColor ActionAssetColor(FColor::Cyan);
	// The path has two levels: "QuorvaneAsset", then "Actions" inside it.
	const FAssetCategoryPath ActionAssetCategory(LOCTEXT("QrvAction_Cat", "QuorvaneAsset"), LOCTEXT("QrvAction_SubCat", "Actions"));
}

FText UISPActionBase_AssetDefinition::GetAssetDisplayName() const
{
	return LOCTEXT("AssetTypeActions_ISPAction", "InteractiveSpotPlacement Action");
}

TSoftClassPtr<UObject> UISPActionBase_AssetDefinition::GetAssetClass() const
{
	return UQrvISPActionsBase::StaticClass();
}

FLinearColor UISPActionBase_AssetDefinition::GetAssetColor() const
{
	return ActionAssetColor;
}

TConstArrayView<FAssetCategoryPath> UISPActionBase_AssetDefinition::GetAssetCategories() const
{
	return TConstArrayView<FAssetCategoryPath>{ActionAssetCategory};
}

FText UUnitVolumeAction_AssetDefinition::GetAssetDisplayName() const
{
	return LOCTEXT("AssetTypeActions_UnitVolumeAction", "UnitVolume Action");
}

TSoftClassPtr<UObject> UUnitVolumeAction_AssetDefinition::GetAssetClass() const
{
	return UUnitVolumeAction::StaticClass();
}

FLinearColor UUnitVolumeAction_AssetDefinition::GetAssetColor() const
{
	return ActionAssetColor;
}

TConstArrayView<FAssetCategoryPath> UUnitVolumeAction_AssetDefinition::GetAssetCategories() const
{
	return TConstArrayView<FAssetCategoryPath>{ActionAssetCategory};
}

#undef LOCTEXT_NAMESPACE
