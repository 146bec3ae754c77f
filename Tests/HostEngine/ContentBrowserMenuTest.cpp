// Menus generated for a context: dynamic sections filled at each opening, context actions and their enable tests; the
// content browser's asset context menu and its syncs.
#include "AssetRegistry/AssetRegistryModule.h"
#include "ContentBrowserMenuContexts.h"
#include "EditorFixture.h"
#include "EditorTestTypes.h"
#include "IContentBrowserSingleton.h"
#include "TestPrinters.h"
#include "ToolMenus.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>

namespace
{
	using FContentBrowserMenuTest = FEditorFixture;

	/** The selection's asset names, as the context of the generated menu holds them. */
	FString SelectionOf(const FToolMenuContext& Context)
	{
		// The generated menu's context carries the selection as an object, looked up by its class;
		// a context built without one gives null here.
		const UContentBrowserAssetContextMenuContext* Selection = Context.FindContext<UContentBrowserAssetContextMenuContext>();
		if (!Selection)
		{
			// This marker contains a space, so the enable test below, which refuses any text with
			// a space, also refuses a context that has no selection.
			return TEXT("(no selection)");
		}
		FString Names;
		for (const FAssetData& Asset : Selection->SelectedAssets)
		{
			// The separator goes in front of every name but the first: one asset gives "Plain",
			// two give "Derived Plain". A space therefore means more than one asset, which the
			// enable test relies on.
			Names += (Names.IsEmpty() ? TEXT("") : TEXT(" ")) + Asset.AssetName.ToString();
		}
		return Names;
	}

	// Each asset gets a package of its own under /Game/Menu with the same short name, so "Shown"
	// has the object path /Game/Menu/Shown.Shown. Class may be a subclass, since the object is
	// handled through its UEditorTestAsset base.
	UEditorTestAsset* MakeAsset(UClass* Class, const TCHAR* Name)
	{
		UPackage* Package = CreatePackage(*(FString(TEXT("/Game/Menu/")) + Name));
		UEditorTestAsset* Asset = NewObject<UEditorTestAsset>(Package, Class, Name, RF_Public | RF_Standalone);
		FAssetRegistryModule::AssetCreated(Asset);
		return Asset;
	}
}

TEST_F(FContentBrowserMenuTest, ADynamicSectionIsFilledForTheContextAtEachOpening)
{
	int32 Builds = 0;
	int32 Runs = 0;
	// Extending by class gives the registered menu, whose name ends in the class name without its
	// U prefix. Entries added to it are picked up by menus opened later for that class.
	UToolMenu* Menu = UE::ContentBrowser::ExtendToolMenu_AssetContextMenu(UEditorTestAsset::StaticClass());
	ASSERT_NE(Menu, nullptr);
	EXPECT_EQ(Menu->GetMenuName(), FName(TEXT("ContentBrowser.AssetContextMenu.EditorTestAsset")));
	{
		// The owner is in force only inside these braces, when the delegate is registered. The
		// entries it adds later, after the scope has closed, are still expected to belong to
		// "Tests".
		FToolMenuOwnerScoped Owner(FName(TEXT("Tests")));
		Menu->FindOrAddSection(TEXT("GetAssetActions")).AddDynamicEntry(NAME_None, FNewToolMenuSectionDelegate::CreateLambda([&](FToolMenuSection& Section) {
			++Builds;
			// The label is fixed from the section's context while the menu is being built, whereas
			// the enable test reads whatever context its caller passes in.
			const FString Selection = SelectionOf(Section.Context);
			FToolUIAction Action;
			Action.ExecuteAction = FToolMenuExecuteAction::CreateLambda([&Runs](const FToolMenuContext&) { ++Runs; });
			// Enabled for one asset only.
			Action.CanExecuteAction = FToolMenuCanExecuteAction::CreateLambda([](const FToolMenuContext& Context) { return !SelectionOf(Context).Contains(TEXT(" ")); });
			Section.AddMenuEntry(TEXT("Act"), FText::FromString(TEXT("Act on ") + Selection), FText(), FSlateIcon(), Action);
		}));
	}
	EXPECT_EQ(Builds, 0) << "nothing is built until the menu opens";

	const FAssetData Plain(MakeAsset(UEditorTestAsset::StaticClass(), TEXT("Plain")));
	const FAssetData Derived(MakeAsset(UEditorTestDerivedAsset::StaticClass(), TEXT("Derived")));
	struct FCase
	{
		const TCHAR* Name;
		TArray<FAssetData> Selection;
		const TCHAR* Label;
		bool bEnabled;
	};
	// Plain was created first, so the last case, which selects Derived first, shows that the label
	// follows the selection and not the order of creation.
	const FCase Cases[] = {
		{TEXT("one asset"), {Plain}, TEXT("Act on Plain"), true},
		{TEXT("a subclass opens its parent's menu"), {Derived}, TEXT("Act on Derived"), true},
		{TEXT("two assets, in selection order"), {Derived, Plain}, TEXT("Act on Derived Plain"), false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UToolMenu* Opened = IContentBrowserSingleton::Get().OpenAssetContextMenu(Case.Selection);
		ASSERT_NE(Opened, nullptr);
		const FToolMenuEntry* Entry = Opened->FindSection(TEXT("GetAssetActions"))->FindEntry(TEXT("Act"));
		ASSERT_NE(Entry, nullptr);
		EXPECT_EQ(Entry->GetLabel().ToString(), FString(Case.Label));
		EXPECT_EQ(Entry->Owner, FToolMenuOwner(FName(TEXT("Tests")))) << "what a dynamic section adds is its owner's";
		EXPECT_EQ(Entry->CanExecute(Opened->Context), Case.bEnabled);
		// Runs adds up over the cases, so each one compares with its own starting count. A
		// disabled entry must both return false from Execute and leave the count alone; after the
		// three cases the total is 2.
		const int32 Before = Runs;
		EXPECT_EQ(Entry->Execute(Opened->Context), Case.bEnabled);
		EXPECT_EQ(Runs, Before + (Case.bEnabled ? 1 : 0));
	}
	// Three openings gave three builds, so neither CanExecute nor Execute builds the section
	// again.
	EXPECT_EQ(Builds, 3);
	// The registered menu keeps its one dynamic entry; only the generated ones hold what it added.
	EXPECT_EQ(Menu->FindSection(TEXT("GetAssetActions"))->Blocks.Num(), 1);
	// An empty selection gives no menu at all, rather than one with an empty section.
	EXPECT_EQ(IContentBrowserSingleton::Get().OpenAssetContextMenu({}), nullptr);
}

TEST_F(FContentBrowserMenuTest, PlainEntriesRunWithoutTheContextAndSyncsAreRecorded)
{
	int32 Runs = 0;
	// An FUIAction's delegate takes no context, so an empty one is enough to run it. With no
	// enable test bound, the entry counts as executable.
	FToolMenuEntry Plain = FToolMenuEntry::InitMenuEntry(TEXT("Plain"), FText(), FText(), FSlateIcon(), FUIAction(FExecuteAction::CreateLambda([&Runs]() { ++Runs; })));
	EXPECT_TRUE(Plain.CanExecute(FToolMenuContext()));
	EXPECT_TRUE(Plain.Execute(FToolMenuContext()));
	// With no execute action bound, Execute reports false, so a caller can tell that nothing ran.
	FToolMenuEntry Unbound = FToolMenuEntry::InitMenuEntry(TEXT("Unbound"), FText(), FText(), FSlateIcon(), FToolUIAction());
	EXPECT_FALSE(Unbound.Execute(FToolMenuContext()));
	EXPECT_EQ(Runs, 1);

	UEditorTestAsset* Asset = MakeAsset(UEditorTestAsset::StaticClass(), TEXT("Shown"));
	// The singleton and its recorded requests outlive a single test; clearing them first makes the
	// indices below start at this test's own calls.
	IContentBrowserSingleton::Get().ResetSyncRequests();
	// The null object is passed to show that it is left out: only Asset's path is recorded for
	// this request.
	IContentBrowserSingleton::Get().SyncBrowserToAssets(TArray<UObject*>{Asset, nullptr}, false, true);
	// A sync to no assets is still recorded, with an empty path list, which is why two requests
	// are expected.
	IContentBrowserSingleton::Get().SyncBrowserToAssets(TArray<UObject*>(), true, false, TEXT("Browser2"), true);
	const TArray<IContentBrowserSingleton::FSyncRequest>& Syncs = IContentBrowserSingleton::Get().GetSyncRequests();
	ASSERT_EQ(Syncs.Num(), 2);
	EXPECT_EQ(Syncs[0].ObjectPaths, TArray<FString>{TEXT("/Game/Menu/Shown.Shown")});
	EXPECT_TRUE(Syncs[0].bFocusContentBrowser);
	EXPECT_FALSE(Syncs[0].bAllowLockedBrowsers);
	EXPECT_EQ(Syncs[1].ObjectPaths, TArray<FString>());
	EXPECT_EQ(Syncs[1].InstanceName, FName(TEXT("Browser2")));
	EXPECT_TRUE(Syncs[1].bNewSpawnBrowser);
}
