/*
 * Adds three entries to the content browser's context menu for configurator data assets: create a
 * level variant set, update its data, and place a level variant actor. A static helper leads at
 * start-up to RegisterMenu, which hooks AddEntries into the menu as a dynamic entry, so the
 * entries are made when the menu is built. The entries keep no state; each callback reads the
 * selection afresh from the menu context. The first configurator that loads decides whether the
 * create and update entries are enabled, while an action runs on every configurator that loads.
 */
#include "ContentBrowserMenuContexts.h"
#include "ContentBrowserModule.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "IContentBrowserSingleton.h"
#include "Misc/DelayedAutoRegister.h"
#include "QuorvaneEditorStyle.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "ToolMenus.h"

// ConfiguratorDataAsset_AssetDefinition.cpp uses the same text namespace, so a key must not stand
// for different texts in the two files.
#define LOCTEXT_NAMESPACE "UConfiguratorDataAsset_AssetDefinition"

namespace ConfiguratorDataAssetContextMenu
{
	/** The selected assets that are configurator data assets, loaded, in selection order; the ones that do not load are passed over. */
	TArray<UQuorvaneConfiguratorDataAsset*> LoadSelectedConfigurators(const FToolMenuContext& Context, bool bFirstOnly)
	{
		TArray<UQuorvaneConfiguratorDataAsset*> Configurators;
		const UContentBrowserAssetContextMenuContext* Selection = Context.FindContext<UContentBrowserAssetContextMenuContext>();
		if (!Selection)
		{
			return Configurators;
		}
		for (const FAssetData& Asset : Selection->SelectedAssets)
		{
			// The class is checked on the asset data before GetAsset, so assets of other types are
			// not loaded just to be turned away. GetClass gives null when the class cannot be
			// found, which also skips the asset.
			const UClass* AssetClass = Asset.GetClass();
			if (!AssetClass || !AssetClass->IsChildOf(UQuorvaneConfiguratorDataAsset::StaticClass()))
			{
				continue;
			}
			if (UQuorvaneConfiguratorDataAsset* Configurator = Cast<UQuorvaneConfiguratorDataAsset>(Asset.GetAsset()))
			{
				Configurators.Add(Configurator);
				// Stops at the first asset that loads, which need not be the first one selected.
				// This spares the enabled checks from loading the whole selection.
				if (bFirstOnly)
				{
					break;
				}
			}
		}
		return Configurators;
	}

	/** Whether the first configurator of the selection has its level variant sets as wanted; true when none loads. */
	bool FirstHasLevelVariantSets(const FToolMenuContext& Context, bool bWanted)
	{
		const TArray<UQuorvaneConfiguratorDataAsset*> First = LoadSelectedConfigurators(Context, true);
		// For bWanted false, an unset reference gives true != false, so the create entry is
		// enabled; for bWanted true it gives true != true, so the update entry is greyed out. A
		// set reference turns both answers round.
		return First.Num() == 0 || First[0]->LevelVariantSets.IsNull() != bWanted;
	}

	/** Runs Operation on each configurator of the selection, then shows them in the content browser. */
	template <typename OperationType>
	void RunOnSelection(const FToolMenuContext& Context, OperationType Operation)
	{
		TArray<UObject*> Processed;
		for (UQuorvaneConfiguratorDataAsset* Configurator : LoadSelectedConfigurators(Context, false))
		{
			Operation(Configurator);
			// Added whatever the operation did, since the operations report nothing back to this
			// loop.
			Processed.Add(Configurator);
		}
		IContentBrowserSingleton::Get().SyncBrowserToAssets(Processed, false, true, NAME_None, false);
	}

	void ExecuteCreateLevelVariantSet(const FToolMenuContext& Context)
	{
		RunOnSelection(Context, [](UQuorvaneConfiguratorDataAsset* Configurator) { UQuorvaneEditorUtilitiesLibrary::CreateVariantSetFromConfigurator(Configurator); });
	}

	void ExecuteUpdateLevelVariantSetData(const FToolMenuContext& Context)
	{
		RunOnSelection(Context, [](UQuorvaneConfiguratorDataAsset* Configurator) { UQuorvaneEditorUtilitiesLibrary::UpdateConfiguratorDataAssetInfo(Configurator); });
	}

	void ExecuteCreateLevelVariantActor(const FToolMenuContext& Context)
	{
		RunOnSelection(Context, [](UQuorvaneConfiguratorDataAsset* Configurator) { UQuorvaneEditorUtilitiesLibrary::CreateLevelVariantActorInLevel(Configurator); });
	}

	// Enabled while the first configurator has no level variant sets; the opposite test of
	// CanUpdateLevelVariantSetData, so once a configurator loads exactly one of the two entries is
	// enabled.
	bool CanCreateLevelVariantSet(const FToolMenuContext& Context)
	{
		return FirstHasLevelVariantSets(Context, false);
	}

	bool CanUpdateLevelVariantSetData(const FToolMenuContext& Context)
	{
		return FirstHasLevelVariantSets(Context, true);
	}

	// Every delegate here is bound to a free function that receives the menu context, so no object
	// has to outlive the menu.
	void AddEntries(FToolMenuSection& Section)
	{
		const FSlateIcon Icon(FQuorvaneEditorStyle::GetStyleSetName(), TEXT("Quorvane.Editor.LogoGrey"));

		FToolUIAction CreateAction;
		CreateAction.ExecuteAction = FToolMenuExecuteAction::CreateStatic(&ExecuteCreateLevelVariantSet);
		CreateAction.CanExecuteAction = FToolMenuCanExecuteAction::CreateStatic(&CanCreateLevelVariantSet);
		Section.AddMenuEntry(TEXT("ConfiguratorDataAsset_CreateLevelVariantSet"),
			LOCTEXT("ConfiguratorDataAsset_CreateLevelVariantSet", "Create LevelVariantSet"),
			LOCTEXT("ConfiguratorDataAsset_CreateLevelVariantSetTooltip", "Create a LevelVariantSet with data configurator in the same folder"), Icon,
			CreateAction, EUserInterfaceActionType::Button);

		FToolUIAction UpdateAction;
		UpdateAction.ExecuteAction = FToolMenuExecuteAction::CreateStatic(&ExecuteUpdateLevelVariantSetData);
		UpdateAction.CanExecuteAction = FToolMenuCanExecuteAction::CreateStatic(&CanUpdateLevelVariantSetData);
		Section.AddMenuEntry(TEXT("ConfiguratorDataAsset_UpdateLevelVariantSetData"),
			LOCTEXT("ConfiguratorDataAsset_UpdateLevelVariantSetData", "Update LevelVariantSet Data"),
			LOCTEXT("ConfiguratorDataAsset_UpdateLevelVariantSetDataTooltip", "Update Configurator Data from lastest updated request data"), Icon,
			UpdateAction, EUserInterfaceActionType::Button);

		// Only an execute action is given, so this entry, unlike the two above, does not depend on
		// the state of LevelVariantSets.
		Section.AddMenuEntry(TEXT("ConfiguratorDataAsset_CreateLevelVariantActor"),
			LOCTEXT("ConfiguratorDataAsset_CreateLevelVariantActor", "Place LevelVariantActor into Level"),
			LOCTEXT("ConfiguratorDataAsset_CreateLevelVariantActorTooltip", "Place a LevelVariantActor in current level with the data of configurator"), Icon,
			FToolUIActionChoice(FToolMenuExecuteAction::CreateStatic(&ExecuteCreateLevelVariantActor)), EUserInterfaceActionType::Button);
	}

	void RegisterMenu()
	{
		// Entries registered while this object is in scope belong to the named owner, which lets
		// them be unregistered together by that name.
		FToolMenuOwnerScoped OwnerScoped(FName(TEXT("QuorvaneProEditor")));
		UToolMenu* Menu = UE::ContentBrowser::ExtendToolMenu_AssetContextMenu(UQuorvaneConfiguratorDataAsset::StaticClass());
		if (!Menu)
		{
			return;
		}
		FToolMenuSection& Section = Menu->FindOrAddSection(TEXT("GetAssetActions"));
		Section.AddDynamicEntry(NAME_None, FNewToolMenuSectionDelegate::CreateStatic(&AddEntries));
	}

	// Waits for the end of the engine's start-up, then for the editor's menus; independent of the module's start-up.
	static FDelayedAutoRegisterHelper DelayedAutoRegister(EDelayedRegisterRunPhase::EndOfEngineInit, []() {
		UToolMenus::RegisterStartupCallback(FSimpleMulticastDelegate::FDelegate::CreateStatic(&RegisterMenu));
	});
}

#undef LOCTEXT_NAMESPACE
