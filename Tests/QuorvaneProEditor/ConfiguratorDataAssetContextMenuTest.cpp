// The configurator data assets' right-click menu: its entries, when they are enabled, and what choosing them does.
#include "AssetRegistry/AssetRegistryModule.h"
#include "ContentBrowserMenuContexts.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "Framework/Notifications/NotificationManager.h"
#include "IContentBrowserSingleton.h"
#include "LevelVariantSets.h"
#include "QuorvaneEditorStyle.h"
#include "QuorvaneProEditorTestFixture.h"
#include "ToolMenus.h"
#include "UObject/Package.h"

namespace
{
	// The names are the keys Find looks entries up by, and the first test also expects them in
	// this order in the menu.
	const FName CreateEntry(TEXT("ConfiguratorDataAsset_CreateLevelVariantSet"));
	const FName UpdateEntry(TEXT("ConfiguratorDataAsset_UpdateLevelVariantSetData"));
	const FName PlaceEntry(TEXT("ConfiguratorDataAsset_CreateLevelVariantActor"));

	// Works through the content browser and notification singletons: write an asset, open its
	// menu, then read or run an entry and look at what the singletons recorded.
	class FConfiguratorContextMenuTest : public FQuorvaneProEditorFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProEditorFixture::SetUp();
			// Both singletons outlive a single test, so leftovers would be counted here: LastSync
			// would return an earlier test's paths and the notification totals would start above
			// zero.
			IContentBrowserSingleton::Get().ResetSyncRequests();
			FSlateNotificationManager::Get().Reset();
		}

		void TearDown() override
		{
			FSlateNotificationManager::Get().Reset();
			FQuorvaneProEditorFixture::TearDown();
		}

		/** A configurator data asset on disk, /Game/Cfg/<Name>, with its level variant sets path. */
		FAssetData WriteConfigurator(const FString& Name, const FString& LevelVariantSets)
		{
			// Both strings go into the JSON unescaped, so they must be free of quotes and
			// backslashes. An empty LevelVariantSets stands for a configurator that has none yet.
			WriteContentPackage(TEXT("Cfg/") + Name, FString::Printf(TEXT("{ \"Class\": \"/Script/QuorvanePro.QuorvaneConfiguratorDataAsset\", ")
				TEXT("\"Properties\": { \"ConfiguratorName\": \"%s\", \"LevelVariantSets\": \"%s\" } }"), *Name, *LevelVariantSets));
			// The object path repeats the name after the dot: "Loft" is written to Cfg/Loft and
			// looked up as /Game/Cfg/Loft.Loft.
			return FAssetRegistryModule::GetRegistry().GetAssetByObjectPath(FSoftObjectPath(TEXT("/Game/Cfg/") + Name + TEXT(".") + Name));
		}

		UToolMenu* RightClick(const TArray<FAssetData>& Selection) const { return IContentBrowserSingleton::Get().OpenAssetContextMenu(Selection); }

		// Gives null for a missing menu, section or entry alike, so callers need just one check.
		static const FToolMenuEntry* Find(UToolMenu* Menu, const FName& Entry)
		{
			FToolMenuSection* Section = Menu ? Menu->FindSection(TEXT("GetAssetActions")) : nullptr;
			return Section ? Section->FindEntry(Entry) : nullptr;
		}

		/** Whether Create, Update and Place are enabled for the selection. */
		TArray<bool> EnabledFor(const TArray<FAssetData>& Selection) const
		{
			UToolMenu* Menu = RightClick(Selection);
			TArray<bool> Enabled;
			// This order fixes the meaning of the result: {true, false, true} reads as Create on,
			// Update off, Place on.
			for (const FName& Entry : {CreateEntry, UpdateEntry, PlaceEntry})
			{
				const FToolMenuEntry* Found = Find(Menu, Entry);
				// An entry that is missing counts as disabled. Menu is dereferenced only after
				// Found holds, which rules out a null menu.
				Enabled.Add(Found && Found->CanExecute(Menu->Context));
			}
			return Enabled;
		}

		// Opens the menu afresh and runs the entry with that menu's context. False means the entry
		// was not found or did not execute, so a disabled entry can be tested through the same
		// call.
		bool Choose(const TArray<FAssetData>& Selection, const FName& Entry) const
		{
			UToolMenu* Menu = RightClick(Selection);
			const FToolMenuEntry* Found = Find(Menu, Entry);
			return Found && Found->Execute(Menu->Context);
		}

		static TArray<FString> LastSync()
		{
			const TArray<IContentBrowserSingleton::FSyncRequest>& Requests = IContentBrowserSingleton::Get().GetSyncRequests();
			// The marker keeps "nothing was ever requested" apart from a request with an empty
			// path list, which the last check of this file depends on.
			return Requests.Num() > 0 ? Requests.Last().ObjectPaths : TArray<FString>{TEXT("(no sync)")};
		}
	};
}

TEST_F(FConfiguratorContextMenuTest, TheThreeEntriesAsTheMenuShowsThem)
{
	UToolMenu* Menu = RightClick({WriteConfigurator(TEXT("Loft"), FString())});
	ASSERT_NE(Menu, nullptr);
	const FToolMenuSection* Section = Menu->FindSection(TEXT("GetAssetActions"));
	ASSERT_NE(Section, nullptr);
	struct FExpected
	{
		FName Name;
		const TCHAR* Label;
		const TCHAR* ToolTip;
	};
	// Labels and tooltips are compared character for character and in menu order, so a change of
	// wording in the menu has to be made here as well.
	const FExpected Expected[] = {
		{CreateEntry, TEXT("Create LevelVariantSet"), TEXT("Create a LevelVariantSet with data configurator in the same folder")},
		{UpdateEntry, TEXT("Update LevelVariantSet Data"), TEXT("Update Configurator Data from lastest updated request data")},
		{PlaceEntry, TEXT("Place LevelVariantActor into Level"), TEXT("Place a LevelVariantActor in current level with the data of configurator")},
	};
	// Stops the test on any other count, which keeps the indexing of Blocks below in range and
	// also catches a fourth entry.
	ASSERT_EQ(Section->Blocks.Num(), 3);
	for (int32 Index = 0; Index < 3; ++Index)
	{
		SCOPED_TRACE(Expected[Index].Label);
		const FToolMenuEntry& Entry = Section->Blocks[Index];
		EXPECT_EQ(Entry.Name, Expected[Index].Name);
		EXPECT_EQ(Entry.GetLabel().ToString(), FString(Expected[Index].Label));
		EXPECT_EQ(Entry.GetToolTip().ToString(), FString(Expected[Index].ToolTip));
		EXPECT_EQ(Entry.GetIcon().GetStyleSetName(), FQuorvaneEditorStyle::GetStyleSetName());
		EXPECT_EQ(Entry.GetIcon().GetStyleName(), FName(TEXT("Quorvane.Editor.LogoGrey")));
		EXPECT_EQ(Entry.UserInterfaceActionType, EUserInterfaceActionType::Button);
		EXPECT_EQ(Entry.Owner, FToolMenuOwner(FName(TEXT("QuorvaneProEditor"))));
		// Create (0) and Update (1) must have an enable test bound; Place (2) must not, which is
		// why it is expected to be enabled in every case of the next test.
		EXPECT_EQ(Entry.ToolAction.CanExecuteAction.IsBound(), Index < 2) << "the placement has no enable test";
	}
}

TEST_F(FConfiguratorContextMenuTest, TheFirstConfiguratorOfTheSelectionDecidesWhatIsEnabled)
{
	const FAssetData Empty = WriteConfigurator(TEXT("Empty"), FString());
	const FAssetData Linked = WriteConfigurator(TEXT("Linked"), TEXT("/Game/Cfg/LevelVariant_Linked.LevelVariant_Linked"));
	// The JSON breaks off after "Properties", giving a configurator that cannot be loaded.
	WriteContentPackage(TEXT("Cfg/Broken"), TEXT("{ \"Class\": \"/Script/QuorvanePro.QuorvaneConfiguratorDataAsset\", \"Properties\": "));
	// Put together by hand from package, folder, asset name and class, so the selection does not
	// depend on the registry listing a broken package.
	const FAssetData Broken(FName(TEXT("/Game/Cfg/Broken")), FName(TEXT("/Game/Cfg")), FName(TEXT("Broken")), UQuorvaneConfiguratorDataAsset::StaticClass()->GetClassPathName());
	WriteContentPackage(TEXT("Cfg/Override"), TEXT("{ \"Class\": \"/Script/QuorvanePro.QuorvaneConfiguratorItemOverride\" }"));
	const FAssetData Other = FAssetRegistryModule::GetRegistry().GetAssetByObjectPath(FSoftObjectPath(TEXT("/Game/Cfg/Override.Override")));

	struct FCase
	{
		const TCHAR* Name;
		TArray<FAssetData> Selection;
		TArray<bool> Enabled;
	};
	// The pairs with swapped order show that position decides, not a majority or a mix: {Linked,
	// Empty} gives Update, {Empty, Linked} gives Create. With nothing loaded there is no
	// configurator to decide, and all three stay enabled.
	const FCase Cases[] = {
		{TEXT("no level variant sets yet"), {Empty}, {true, false, true}},
		{TEXT("level variant sets set"), {Linked}, {false, true, true}},
		{TEXT("the first with, the second without"), {Linked, Empty}, {false, true, true}},
		{TEXT("the first without, the second with"), {Empty, Linked}, {true, false, true}},
		{TEXT("one that does not load is passed over"), {Broken, Linked}, {false, true, true}},
		{TEXT("none loads"), {Broken}, {true, true, true}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		EXPECT_EQ(EnabledFor(Case.Selection), Case.Enabled);
	}
	// Other assets of the selection are no configurators: the menu is the configurator's, its first configurator decides.
	TArray<FAssetData> Mixed = {Linked, Other};
	// Other has a different class and comes second, so the result must equal that of Linked alone.
	EXPECT_EQ(EnabledFor(Mixed), (TArray<bool>{false, true, true}));
}

TEST_F(FConfiguratorContextMenuTest, ChoosingAnEntryRunsItOnEachConfiguratorAndShowsThem)
{
	const FAssetData Empty = WriteConfigurator(TEXT("Empty"), FString());
	const FAssetData Linked = WriteConfigurator(TEXT("Linked"), TEXT("/Game/Cfg/LevelVariant_Linked.LevelVariant_Linked"));

	// Without a signed-in developer each refresh says so, in selection order; both are shown afterwards.
	ASSERT_TRUE(Choose({Linked, Empty}, UpdateEntry));
	// One notification per selected configurator, counted from the reset in SetUp.
	EXPECT_EQ(FSlateNotificationManager::Get().GetAllNotifications().Num(), 2);
	// The whole selection is in a single sync request, in the order it was selected and not in
	// alphabetical order.
	EXPECT_EQ(LastSync(), (TArray<FString>{TEXT("/Game/Cfg/Linked.Linked"), TEXT("/Game/Cfg/Empty.Empty")}));

	// Creating the level variant sets: the browser shows the configurator, not what was made; the menu follows.
	ASSERT_TRUE(Choose({Empty}, CreateEntry));
	// Reads the asset back through the same asset data the menu was given, to see the change the
	// entry made to it.
	const UQuorvaneConfiguratorDataAsset* Asset = Cast<UQuorvaneConfiguratorDataAsset>(Empty.GetAsset());
	ASSERT_NE(Asset, nullptr);
	// The path is derived from the configurator: same folder, with LevelVariant_ put before its
	// name, so Empty leads to LevelVariant_Empty.
	EXPECT_EQ(Asset->LevelVariantSets.ToString(), FString(TEXT("/Game/Cfg/LevelVariant_Empty.LevelVariant_Empty")));
	EXPECT_EQ(LastSync(), TArray<FString>{TEXT("/Game/Cfg/Empty.Empty")});
	// Before the choice this was {true, false, true}; the newly set path turns Create off and
	// Update on.
	EXPECT_EQ(EnabledFor({Empty}), (TArray<bool>{false, true, true}));
	EXPECT_FALSE(Choose({Empty}, CreateEntry)) << "disabled now";

	// A selection that does not load runs nothing and shows nothing.
	WriteContentPackage(TEXT("Cfg/Broken"), TEXT("not json"));
	const FAssetData Broken(FName(TEXT("/Game/Cfg/Broken")), FName(TEXT("/Game/Cfg")), FName(TEXT("Broken")), UQuorvaneConfiguratorDataAsset::StaticClass()->GetClassPathName());
	// Drops the notifications of the steps above, so the zero below speaks for the placement
	// alone.
	FSlateNotificationManager::Get().Reset();
	// Place is still enabled for an asset that does not load, so the entry does execute and the
	// choice itself succeeds.
	ASSERT_TRUE(Choose({Broken}, PlaceEntry));
	EXPECT_EQ(FSlateNotificationManager::Get().GetAllNotifications().Num(), 0);
	// An empty list, not "(no sync)" and not the earlier Empty path: a new sync request was made,
	// but it named no assets.
	EXPECT_EQ(LastSync(), TArray<FString>());
}
