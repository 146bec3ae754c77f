/*
 * Prints what is registered with the editor, then tries one menu entry. RunEditorStage calls the
 * helpers in a fixed order: the toolbar button's drop-down is opened and described, the asset
 * types, details sections and placement items are listed, and the version entry is chosen in the
 * menu opened at the start. The two listings return nothing and so do not decide the result; a
 * missing button, menu or version entry does, with the reason in OutError.
 */
#include "HostEditorStage.h"

#include "AssetDefinition.h"
#include "AssetToolsModule.h"
#include "Factories/Factory.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HAL/HostEnginePlatform.h"
#include "HostConsole.h"
#include "IPlacementModeModule.h"
#include "Modules/ModuleManager.h"
#include "PropertyEditorModule.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "ToolMenus.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	const TCHAR* const PlayToolbar = TEXT("LevelEditor.LevelEditorToolBar.PlayToolBar");

	// Goes from the menu system to the toolbar, the section and the entry; a null at one step
	// carries through to the result, so callers need a single check. The lookup is repeated on
	// each call, not kept.
	const FToolMenuEntry* FindQuorvaneButton()
	{
		UToolMenus* Menus = UToolMenus::Get();
		UToolMenu* Toolbar = Menus ? Menus->FindMenu(PlayToolbar) : nullptr;
		FToolMenuSection* Section = Toolbar ? Toolbar->FindSection(TEXT("PluginTools")) : nullptr;
		return Section ? Section->FindEntry(TEXT("QuorvaneMenu")) : nullptr;
	}

	bool PrintToolbarMenu(TSharedPtr<SMultiBoxWidget>& OutMenu, FString& OutError)
	{
		const FToolMenuEntry* Button = FindQuorvaneButton();
		if (!Button)
		{
			OutError = TEXT("the play toolbar has no Quorvane button");
			return false;
		}
		PrintSection(TEXT("Editor: the play toolbar"));
		PrintLine(FString::Printf(TEXT("%s/PluginTools: [%s] %s (icon %s.%s)"), PlayToolbar, *Button->GetLabel().ToString(), *Button->GetToolTip().ToString(),
			*Button->GetIcon().GetStyleSetName().ToString(), *Button->GetIcon().GetStyleName().ToString()));
		OutMenu = OpenQuorvaneMenu(OutError);
		if (!OutMenu)
		{
			return false;
		}
		PrintLine(TEXT("Its drop-down, as it opens:"));
		for (const FString& Line : OutMenu->Describe())
		{
			PrintLine(Escaped(Line));
		}
		return true;
	}

	void PrintAssetTypes()
	{
		IAssetTools& AssetTools = FAssetToolsModule::GetModule().Get();
		PrintSection(TEXT("Editor: asset categories"));
		for (const TPair<FName, FText>& Category : AssetTools.GetAllAdvancedAssetCategories())
		{
			PrintLine(FString::Printf(TEXT("%s (\"%s\")"), *Category.Key.ToString(), *Category.Value.ToString()));
		}
		TArray<TWeakPtr<IAssetTypeActions>> Actions;
		AssetTools.GetAssetTypeActionsList(Actions);
		for (const TWeakPtr<IAssetTypeActions>& Each : Actions)
		{
			const TSharedPtr<IAssetTypeActions> Action = Each.Pin();
			const FColor Color = Action->GetTypeColor();
			PrintLine(FString::Printf(TEXT("  type actions: %s for %s, colour #%02X%02X%02X"), *Action->GetName().ToString(), *Action->GetSupportedClass()->GetName(),
				Color.R, Color.G, Color.B));
		}
		for (const UAssetDefinition* Definition : AssetTools.GetAllAssetDefinitions())
		{
			// Levels are joined in order, with the separator added only once Path holds text:
			// "Misc" then "Quorvane" gives "Misc / Quorvane". A definition without categories
			// leaves Path empty.
			FString Path;
			for (const FAssetCategoryPath& Category : Definition->GetAssetCategories())
			{
				for (const FText& Level : Category.GetPath())
				{
					Path += (Path.IsEmpty() ? FString() : FString(TEXT(" / "))) + Level.ToString();
				}
			}
			PrintLine(FString::Printf(TEXT("  definition: %s for %s, under %s"), *Definition->GetAssetDisplayName().ToString(),
				*Definition->GetAssetClass().ToString(), *Path));
		}
		for (UClass* FactoryClass : AssetTools.GetNewAssetFactoryClasses())
		{
			// The class default object answers for the factory, so no instance is made just to be
			// listed. One without a supported class is printed as making (nothing).
			const UFactory* Factory = FactoryClass->GetDefaultObject<UFactory>();
			PrintLine(FString::Printf(TEXT("  factory: %s makes %s"), *FactoryClass->GetName(),
				Factory->GetSupportedClass() ? *Factory->GetSupportedClass()->GetName() : TEXT("(nothing)")));
		}
	}

	void PrintDetailsAndPlacement()
	{
		PrintSection(TEXT("Editor: details sections and placement"));
		// GetModuleChecked asserts when the module is not loaded, so PropertyEditor must be up
		// before this stage; placement mode below is optional and its absence is merely printed.
		for (const TPair<FName, TSharedRef<FPropertySection>>& Section : FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor")).GetAllSections())
		{
			FString Categories;
			for (const FName& Category : Section.Value->GetAddedCategories())
			{
				Categories += (Categories.IsEmpty() ? FString() : FString(TEXT(", "))) + Category.ToString();
			}
			PrintLine(FString::Printf(TEXT("details section \"%s\" for %s: %s"), *Section.Value->GetDisplayName().ToString(), *Section.Key.ToString(), *Categories));
		}
		if (!IPlacementModeModule::IsAvailable())
		{
			PrintLine(TEXT("placement mode is not loaded"));
			return;
		}
		for (const FPlacementCategoryInfo& Category : IPlacementModeModule::Get().GetSortedCategories())
		{
			PrintLine(FString::Printf(TEXT("placement category \"%s\" (%s, sort order %d)"), *Category.DisplayName.ToString(), *Category.UniqueHandle.ToString(),
				Category.SortOrder));
			TArray<TSharedPtr<FPlaceableItem>> Items;
			IPlacementModeModule::Get().GetItemsForCategory(Category.UniqueHandle, Items);
			for (const TSharedPtr<FPlaceableItem>& Item : Items)
			{
				PrintLine(TEXT("  ") + Item->AssetData.AssetName.ToString());
			}
		}
	}

	bool RunVersionEntry(const SMultiBoxWidget& Menu, FString& OutError)
	{
		PrintSection(TEXT("Editor: the version entry"));
		// Version "1.2" gives "Quorvane Version: 1.2". The menu's own label has to be worded the
		// same way, or the stage fails with the label it looked for.
		const FString Label = FString(TEXT("Quorvane Version: ")) + UQuorvaneEditorUtilitiesLibrary::GetQuorvaneProVersion();
		// Reset before the entry runs, because the clipboard copies are read afterwards and
		// earlier ones would be listed as this entry's.
		HostEngine::ResetPlatformRecorders();
		if (!Menu.ExecuteEntry(Label))
		{
			OutError = FString::Printf(TEXT("the menu has no entry \"%s\""), *Label);
			return false;
		}
		PrintLine(TEXT("Chose \"") + Label + TEXT("\"."));
		for (const FString& Copied : HostEngine::GetClipboardCopies())
		{
			PrintLine(TEXT("Clipboard: ") + Escaped(Copied));
		}
		// Nothing filters this list to the entry just chosen: each notification still active is
		// printed, and a state other than success or fail is shown as pending. An empty list does
		// not fail the stage.
		for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetActiveNotifications())
		{
			const TCHAR* State = Item->GetCompletionState() == SNotificationItem::CS_Success ? TEXT("success")
				: Item->GetCompletionState() == SNotificationItem::CS_Fail                     ? TEXT("failure")
																							   : TEXT("pending");
			PrintLine(FString::Printf(TEXT("Notification: %s [%s, %.0f s]"), *Escaped(Item->GetText().ToString()), State, Item->GetExpireDuration()));
		}
		return true;
	}
}

bool RunEditorStage(FHostStageContext&, FString& OutError)
{
	TSharedPtr<SMultiBoxWidget> Menu;
	// A true result comes only with Menu set, which the dereference in the last line relies on; on
	// false, OutError already has the reason.
	if (!PrintToolbarMenu(Menu, OutError))
	{
		return false;
	}
	PrintAssetTypes();
	PrintDetailsAndPlacement();
	return RunVersionEntry(*Menu, OutError);
}

TSharedPtr<SMultiBoxWidget> OpenQuorvaneMenu(FString& OutError)
{
	const FToolMenuEntry* Button = FindQuorvaneButton();
	const TSharedPtr<SWidget> Content = Button ? Button->OpenComboContent() : nullptr;
	// StaticCastSharedPtr does no checking of its own, so the widget's type name is compared
	// first. A missing button ends here too, because Content is then null, and the message tells
	// the two cases apart.
	if (!Content.IsValid() || Content->GetType() != FName(TEXT("SMultiBoxWidget")))
	{
		OutError = Button ? TEXT("the Quorvane button opened no menu") : TEXT("the play toolbar has no Quorvane button");
		return nullptr;
	}
	return StaticCastSharedPtr<SMultiBoxWidget>(Content);
}
