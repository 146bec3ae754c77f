/*
 * Holds the register and unregister pairs for asset types, property customizations, the details
 * section and the placement category. Registering loads the asset and property modules it needs
 * but skips placement mode if that is not available, while unregistering looks modules up without
 * loading them. What has to be undone later is kept in members, such as the asset type actions and
 * the details flag, or found again through the name constants shared by both halves.
 */
#include "AssetToolsModule.h"
#include "DetailsCustomization/UI/QuorvaneColorCustomization.h"
#include "DetailsCustomization/UI/QuorvaneFontIconHandlerCustomization.h"
#include "ExtraFeatures/Minimap/MinimapFloorAnchor.h"
#include "ExtraFeatures/Minimap/MinimapLevelController.h"
#include "Features/Configurator/QuorvaneLevelVariantSetsActor.h"
#include "Features/InteractSpotPlacement/QrvISPTeleportPoint.h"
#include "Features/InteractSpotPlacement/QrvInteractiveSpot.h"
#include "Features/SectionCutting/CuttingSectionScene.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "GameFramework/Character/QuorvaneOrbitalCharacter.h"
#include "GameFramework/Character/QuorvanePanoramicCharacter.h"
#include "GameFramework/Character/QuorvaneWalkCharacter.h"
#include "GameFramework/QuorvaneLevelConfiguration.h"
#include "IPlacementModeModule.h"
#include "MapLinkerAsset_TypeAction.h"
#include "MinimapDataAsset_TypeAction.h"
#include "PropertyEditorModule.h"
#include "QuorvaneEditorStyle.h"
#include "QuorvaneProEditor.h"

#define LOCTEXT_NAMESPACE "FQuorvaneProEditor"

namespace
{
	// Registering and unregistering share these names; a removal under a different name would
	// leave the original registration behind.
	const FName AssetCategoryKey(TEXT("QuorvaneAsset"));
	const FName DetailsClassName(TEXT("Object"));
	const FName DetailsSectionName(TEXT("Quorvane"));
	const FName PlacementCategoryHandle(TEXT("QuorvaneActors"));

	// The section gathers categories by name, so a category renamed in its class has to be renamed
	// here too.
	const TCHAR* const DetailsCategories[] = {
		TEXT("QuorvaneLevelConfiguration"), TEXT("QuorvaneCharacter"), TEXT("QuorvanePanoramicChar"), TEXT("QuorvanePlayerController"),
		TEXT("UnitVolumeConfig"), TEXT("UnitVolumesManager"), TEXT("ControllerSwitchPawn"), TEXT("MinimapLevelController"),
	};

	// The placeable actors of the "Quorvane Actors" category, in the panel's order.
	UClass* (*const PlaceableActorClasses[])() = {
		&AQuorvaneLevelConfiguration::StaticClass,
		&AQuorvaneLevelVariantSetsActor::StaticClass,
		&AQuorvaneOrbitalCharacter::StaticClass,
		&AQuorvaneWalkCharacter::StaticClass,
		&AQuorvanePanoramicCharacter::StaticClass,
		&AUnitVolumeActor::StaticClass,
		&AUnitVolumesManager::StaticClass,
		&ACuttingSectionScene::StaticClass,
		&AMinimapFloorAnchor::StaticClass,
		&AMinimapLevelController::StaticClass,
		&AQrvInteractiveSpot::StaticClass,
		&AQrvISPTeleportPoint::StaticClass,
	};
}

void FQuorvaneProEditorModule::RegisterAssetTools()
{
	IAssetTools& AssetTools = FModuleManager::LoadModuleChecked<FAssetToolsModule>(TEXT("AssetTools")).Get();
	// The returned category is passed to both asset type actions, so it has to be obtained before
	// they are created.
	const EAssetTypeCategories::Type AssetCategory = AssetTools.RegisterAdvancedAssetCategory(AssetCategoryKey, FText::FromString(TEXT("Quorvane Assets")));
	// Kept in a member because unregistering has to pass the same objects that were registered.
	CreatedAssetTypeActions.Add(MakeShared<FMapLinkerAsset_TypeAction>(AssetCategory));
	CreatedAssetTypeActions.Add(MakeShared<FMinimapDataAsset_TypeAction>(AssetCategory));
	for (const TSharedRef<IAssetTypeActions>& Actions : CreatedAssetTypeActions)
	{
		AssetTools.RegisterAssetTypeActions(Actions);
	}
}

void FQuorvaneProEditorModule::UnregisterAssetTools()
{
	// The module may already be gone at shutdown; then there is nothing to unregister from and
	// only the array is emptied.
	if (FAssetToolsModule* Module = FModuleManager::GetModulePtr<FAssetToolsModule>(TEXT("AssetTools")))
	{
		for (const TSharedRef<IAssetTypeActions>& Actions : CreatedAssetTypeActions)
		{
			Module->Get().UnregisterAssetTypeActions(Actions);
		}
	}
	CreatedAssetTypeActions.Empty();
}

void FQuorvaneProEditorModule::RegisterPropertyCustomizations()
{
	FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	FQuorvaneColorCustomization::Register(PropertyEditor);
	FQuorvaneFontIconHandlerCustomization::Register(PropertyEditor);
	// Refreshes details views that are already open, so the new customizations reach them as well.
	PropertyEditor.NotifyCustomizationModuleChanged();
}

void FQuorvaneProEditorModule::UnregisterPropertyCustomizations()
{
	// The factories live in this module: they go with it.
	if (FPropertyEditorModule* PropertyEditor = FModuleManager::GetModulePtr<FPropertyEditorModule>(TEXT("PropertyEditor")))
	{
		FQuorvaneFontIconHandlerCustomization::Unregister(*PropertyEditor);
		FQuorvaneColorCustomization::Unregister(*PropertyEditor);
	}
}

void FQuorvaneProEditorModule::RegisterDetailsCategories()
{
	FPropertyEditorModule& PropertyEditor = FModuleManager::LoadModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor"));
	const TSharedRef<FPropertySection> Section = PropertyEditor.FindOrCreateSection(DetailsClassName, DetailsSectionName, LOCTEXT("Quorvane", "Quorvane"));
	for (const TCHAR* Category : DetailsCategories)
	{
		Section->AddCategory(Category);
	}
	// Lets UnregisterDetailsCategories remove the section only after a registration that got this
	// far.
	bRegisteredDetailsSection = true;
}

void FQuorvaneProEditorModule::UnregisterDetailsCategories()
{
	FPropertyEditorModule* PropertyEditor = FModuleManager::GetModulePtr<FPropertyEditorModule>(TEXT("PropertyEditor"));
	if (PropertyEditor && bRegisteredDetailsSection)
	{
		PropertyEditor->RemoveSection(DetailsClassName, DetailsSectionName);
	}
	// Cleared even when the module is gone, so a second call does nothing.
	bRegisteredDetailsSection = false;
}

void FQuorvaneProEditorModule::RegisterPlacementCategory()
{
	// Placement mode is treated as optional: without it the category is left out and startup goes
	// on.
	if (!IPlacementModeModule::IsAvailable())
	{
		return;
	}
	IPlacementModeModule& PlacementMode = IPlacementModeModule::Get();
	const FPlacementCategoryInfo Info(LOCTEXT("QuorvaneActors", "Quorvane Actors"),
		FSlateIcon(FQuorvaneEditorStyle::GetStyleSetName(), TEXT("Quorvane.Editor.LogoGrey")), PlacementCategoryHandle, TEXT("QuorvaneActors"), 10);
	PlacementMode.RegisterPlacementCategory(Info);
	// The table holds StaticClass functions instead of classes, so a class is fetched when this
	// loop calls the function and not while static data is being initialized.
	for (UClass* (*GetClass)() : PlaceableActorClasses)
	{
		PlacementMode.RegisterPlaceableItem(PlacementCategoryHandle, MakeShared<FPlaceableItem>(nullptr, FAssetData(GetClass())));
	}
}

void FQuorvaneProEditorModule::UnregisterPlacementCategory()
{
	// The items belong to the category and go with it, so no item identifiers have to be kept.
	if (IPlacementModeModule::IsAvailable())
	{
		IPlacementModeModule::Get().UnregisterPlacementCategory(PlacementCategoryHandle);
	}
}

#undef LOCTEXT_NAMESPACE
