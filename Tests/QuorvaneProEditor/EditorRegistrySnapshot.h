/*
 * Flattens the editor's registries into text lines, so that two snapshots can be compared to see
 * what was added or left behind. The registries are read one after another in a fixed order, and
 * within each the lines keep the registry's own order, as nothing is sorted. A registry that is
 * not available adds no lines and is not an error.
 */
#pragma once

#include "AssetToolsModule.h"
#include "Editor.h"
#include "Framework/Commands/Commands.h"
#include "IPlacementModeModule.h"
#include "PropertyEditorModule.h"
#include "Styling/SlateStyleRegistry.h"
#include "ToolMenus.h"

/**
 * What the editor's registries hold, one line each, leaving out what the editor registers itself (its style, its
 * empty menus). Advanced asset categories are left out too: the asset tools cannot take one back.
 */
inline TArray<FString> TakeEditorRegistrySnapshot()
{
	TArray<FString> Lines;
	if (UToolMenus* Menus = UToolMenus::Get())
	{
		for (UToolMenu* Menu : Menus->GetMenus())
		{
			for (const FToolMenuSection& Section : Menu->GetSections())
			{
				for (const FToolMenuEntry& Entry : Section.Blocks)
				{
					/* Only entries make a line, so a menu or section without any leaves no trace. */
					Lines.Add(FString::Printf(TEXT("menu %s/%s/%s"), *Menu->GetMenuName().ToString(), *Section.Name.ToString(), *Entry.Name.ToString()));
				}
			}
		}
	}
	/* Callbacks still waiting have added no entries yet, so they need a line of their own. */
	if (UToolMenus::HasPendingStartupCallbacks())
	{
		Lines.Add(TEXT("menu start-up callbacks"));
	}
	for (const TSharedRef<FBindingContext>& Context : FInputBindingManager::Get().GetContexts())
	{
		Lines.Add(TEXT("commands ") + Context->GetContextName().ToString());
	}
	for (const FName& Style : FSlateStyleRegistry::GetSlateStyleNames())
	{
		if (Style != FName(TEXT("EditorStyle")))
		{
			Lines.Add(TEXT("style ") + Style.ToString());
		}
	}
	/* GetModulePtr gives null for a module that is not loaded and does not load it, so taking a
	   snapshot does not bring the module in. */
	if (FAssetToolsModule* AssetTools = FModuleManager::GetModulePtr<FAssetToolsModule>(TEXT("AssetTools")))
	{
		TArray<TWeakPtr<IAssetTypeActions>> Actions;
		AssetTools->Get().GetAssetTypeActionsList(Actions);
		for (const TWeakPtr<IAssetTypeActions>& Action : Actions)
		{
			/* The weak pointer is pinned without a check, so listed actions must still be alive. */
			Lines.Add(TEXT("type actions ") + Action.Pin()->GetName().ToString());
		}
	}
	if (FPropertyEditorModule* PropertyEditor = FModuleManager::GetModulePtr<FPropertyEditorModule>(TEXT("PropertyEditor")))
	{
		for (const TPair<FName, TSharedRef<FPropertySection>>& Section : PropertyEditor->GetAllSections())
		{
			Lines.Add(FString::Printf(TEXT("details section %s/%s"), *Section.Key.ToString(), *Section.Value->GetName().ToString()));
		}
		for (const FName& Type : PropertyEditor->GetCustomizedPropertyTypes())
		{
			Lines.Add(TEXT("customisation ") + Type.ToString());
		}
	}
	if (IPlacementModeModule::IsAvailable())
	{
		for (const FPlacementCategoryInfo& Category : IPlacementModeModule::Get().GetSortedCategories())
		{
			TArray<TSharedPtr<FPlaceableItem>> Items;
			IPlacementModeModule::Get().GetItemsForCategory(Category.UniqueHandle, Items);
			/* The count is part of the line, so an item added to an existing category changes the
			   snapshot too. */
			Lines.Add(FString::Printf(TEXT("placement %s (%d items)"), *Category.UniqueHandle.ToString(), Items.Num()));
		}
	}
	/* Records only whether anyone listens: a second listener on an already bound delegate does not
	   change the result. */
	if (FEditorDelegates::OnMapLoad.IsBound())
	{
		Lines.Add(TEXT("map load listeners"));
	}
	if (FEditorDelegates::OnEditorInitialized.IsBound())
	{
		Lines.Add(TEXT("editor initialised listeners"));
	}
	return Lines;
}
