// The editor module's start-up and shut-down: what it registers, the collision-profile hook, the settings shortcuts.
#include "EditorRegistrySnapshot.h"
#include "Framework/Notifications/NotificationManager.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "UObject/UObjectIterator.h"
#include "GameFramework/Actor.h"
#include "Framework/Commands/UICommandList.h"
#include "Framework/Commands/InputBindingManager.h"
#include "ISettingsModule.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneProEditor.h"
#include "QuorvaneProEditorTestFixture.h"

namespace
{
	class FQuorvaneProEditorModuleTest : public FQuorvaneProEditorFixture
	{
	protected:
		// The capture starts in this hook because the module logs its load line while the fixture
		// starts the editor; one made in the test body would come too late.
		void PrepareEditorProject() override { StartLog = MakeUnique<FLogCapture>(); }

		// Valid only while the module is loaded: GetModulePtr gives null after an unload, and the
		// result is dereferenced at once.
		FQuorvaneProEditorModule& GetModule() const
		{
			return *FModuleManager::GetModulePtr<FQuorvaneProEditorModule>(TEXT("QuorvaneProEditor"));
		}

		/** A command of the module's context, as the editor's keyboard-shortcut settings find it. */
		static TSharedPtr<FUICommandInfo> FindCommand(const TCHAR* Name)
		{
			return FInputBindingManager::Get().FindCommandInContext(TEXT("QuorvaneProEdCommands"), Name);
		}

		TUniquePtr<FLogCapture> StartLog;
	};
}

TEST_F(FQuorvaneProEditorModuleTest, StartUpRegistersItAllAndShutDownTakesItAllBack)
{
	EXPECT_TRUE(StartLog->ContainsLine(TEXT("LogQuorvaneProEditor: Warning: QuorvaneProEditor module has been loaded")));
	// The whole list is compared, in order, so a registration added, lost or moved shows here.
	// After the unload the same snapshot has to be empty.
	EXPECT_EQ(TakeEditorRegistrySnapshot(), (TArray<FString>{
		TEXT("menu LevelEditor.LevelEditorToolBar.PlayToolBar/PluginTools/QuorvaneMenu"),
		TEXT("menu ContentBrowser.AssetContextMenu.QuorvaneConfiguratorDataAsset/GetAssetActions/None"),
		TEXT("commands QuorvaneProEdCommands"),
		TEXT("style QuorvaneEditorStyle"),
		TEXT("type actions Maps Linker Asset"),
		TEXT("type actions Minimap Config Asset"),
		TEXT("details section Object/Quorvane"),
		TEXT("customisation QuorvaneColorHandler"),
		TEXT("customisation FontIconHandler"),
		TEXT("placement QuorvaneActors (12 items)"),
		TEXT("map load listeners"),
		TEXT("editor initialised listeners"),
	}));

	// Shut-down goes in reverse: the placement category, which shows the style's logo, goes while the style is there.
	IPlacementModeModule& Placement = IPlacementModeModule::Get();
	// An array, not a flag, because the listener can be called more than once: {true} means that
	// the category was found gone at exactly one change, with the style still registered.
	TArray<bool> StyleThereAsCategoryWent;
	// The lambda holds references to locals of this test, so it is removed as soon as the unload
	// is done.
	const FDelegateHandle Listener = Placement.OnPlacementModeCategoryListChanged().AddLambda([&Placement, &StyleThereAsCategoryWent] {
		if (!Placement.GetRegisteredPlacementCategory(TEXT("QuorvaneActors")))
		{
			StyleThereAsCategoryWent.Add(FSlateStyleRegistry::FindSlateStyle(TEXT("QuorvaneEditorStyle")) != nullptr);
		}
	});
	// A second capture, so the lines and errors checked below come from the shut-down alone.
	FLogCapture StopLog;
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("QuorvaneProEditor")));
	Placement.OnPlacementModeCategoryListChanged().Remove(Listener);
	EXPECT_EQ(StyleThereAsCategoryWent, TArray<bool>{true});
	EXPECT_TRUE(StopLog.ContainsLine(TEXT("LogQuorvaneProEditor: Warning: LogQuorvaneProEditor module has been unloaded")));
	EXPECT_EQ(TakeEditorRegistrySnapshot(), TArray<FString>());
	EXPECT_EQ(StopLog.Num(ELogVerbosity::Error), 0);
}

TEST_F(FQuorvaneProEditorModuleTest, EachMapLoadBeforeTheEditorIsReadyAddsOneCheck)
{
	// The project lacks the "UnitVolume" profile, so each check run asks for it once.
	const auto CountQuestions = []() {
		int32 Count = 0;
		for (const TSharedRef<SNotificationItem>& Item : FSlateNotificationManager::Get().GetAllNotifications())
		{
			Count += Item->GetText().ToString() == TEXT("Quorvane: Missing UnitVolume Profile") ? 1 : 0;
		}
		return Count;
	};
	// The editor's start-up loaded a map before it was ready: the check ran.
	EXPECT_GE(CountQuestions(), 1);
	// The popups from start-up are cleared so that the counts below begin at zero. The listener
	// that start-up added stays, since clearing popups does not remove it.
	FSlateNotificationManager::Get().Reset();
	GEditor->NotifyMapLoad(TEXT("/Game/Maps/A"));
	GEditor->NotifyMapLoad(TEXT("/Game/Maps/B"));
	EXPECT_EQ(CountQuestions(), 0);
	// Raised again, every listener added so far runs: the start-up's and the two new ones.
	FEditorDelegates::OnEditorInitialized.Broadcast(0.0);
	// The start-up's listener had already run once, so 3 rather than 2 shows that a run does not
	// remove a listener.
	EXPECT_EQ(CountQuestions(), 3);
	for (TObjectIterator<UCheckCollisionNotification> It; It; ++It)
	{
		// Objects in the root set are kept from garbage collection; taking these out lets them be
		// freed after the test.
		It->RemoveFromRoot();
	}
	FSlateNotificationManager::Get().Reset();
}

TEST_F(FQuorvaneProEditorModuleTest, TheSettingsShortcutsOpenTheirProjectSettingsPages)
{
	ISettingsModule& Settings = FModuleManager::GetModuleChecked<ISettingsModule>(TEXT("Settings"));
	Settings.ResetShownPages();
	const TSharedPtr<FUICommandList>& List = GetModule().GetSettingsCommandList();
	struct FCase
	{
		const TCHAR* Command;
		const TCHAR* Section;
	};
	const FCase Cases[] = {
		{TEXT("QuorvanePro_OpenProSettings"), TEXT("QuorvaneProSettings")},
		{TEXT("QuorvanePro_OpenProUISettings"), TEXT("QuorvaneProUISettings")},
		{TEXT("QuorvaneSDK_OpenSDKSettings"), TEXT("QuorvaneSDKSettings")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Section);
		// Cleared per case, so the one page counted below comes from this shortcut and not from an
		// earlier case.
		Settings.ResetShownPages();
		const TSharedPtr<FUICommandInfo> Command = FindCommand(Case.Command);
		ASSERT_TRUE(Command.IsValid());
		// The command runs through the module's own list, so this checks the mapping of command to
		// page and not just that the command exists.
		ASSERT_TRUE(List->ExecuteAction(Command.ToSharedRef()));
		ASSERT_EQ(Settings.GetShownPages().Num(), 1);
		EXPECT_EQ(Settings.GetShownPages()[0].ContainerName, FName(TEXT("Project")));
		EXPECT_EQ(Settings.GetShownPages()[0].CategoryName, FName(TEXT("Plugins")));
		EXPECT_EQ(Settings.GetShownPages()[0].SectionName, FName(Case.Section));
	}
	// "Register User" is a listed shortcut without an action.
	const TSharedPtr<FUICommandInfo> OpenMenu = FindCommand(TEXT("QuorvaneCommand_OpenMenu"));
	ASSERT_TRUE(OpenMenu.IsValid());
	EXPECT_FALSE(List->IsActionMapped(OpenMenu));
	EXPECT_EQ(OpenMenu->GetLabel().ToString(), FString(TEXT("Register User")));
	TArray<TSharedPtr<FUICommandInfo>> Listed;
	FInputBindingManager::Get().GetCommandInfosFromContext(TEXT("QuorvaneProEdCommands"), Listed);
	// Three settings shortcuts and the menu command make 4; a new command in the context changes
	// this number.
	EXPECT_EQ(Listed.Num(), 4);
}

TEST_F(FQuorvaneProEditorModuleTest, WithoutProjectSettingsAShortcutDoesNothing)
{
	// The settings module is looked for when the shortcut runs, not at start-up, so unloading it
	// now is enough to reach this case.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("Settings")));
	FLogCapture Log;
	// The result is true because the action is mapped and ran; that no page opened shows only in
	// the log line below.
	EXPECT_TRUE(GetModule().GetSettingsCommandList()->ExecuteAction(FindCommand(TEXT("QuorvanePro_OpenProSettings")).ToSharedRef()));
	EXPECT_TRUE(Log.ContainsMessage(TEXT("QuorvaneProSettings is not shown")));
}

TEST_F(FQuorvaneProEditorModuleTest, TheDetailsSectionAndThePlacementCategory)
{
	const TSharedPtr<FPropertySection> Section =
		FModuleManager::GetModuleChecked<FPropertyEditorModule>(TEXT("PropertyEditor")).FindSection(TEXT("Object"), TEXT("Quorvane"));
	ASSERT_TRUE(Section.IsValid());
	EXPECT_EQ(Section->GetDisplayName().GetNamespace(), FString(TEXT("FQuorvaneProEditor")));
	EXPECT_EQ(Section->GetAddedCategories(), (TArray<FName>{TEXT("QuorvaneLevelConfiguration"), TEXT("QuorvaneCharacter"), TEXT("QuorvanePanoramicChar"),
												TEXT("QuorvanePlayerController"), TEXT("UnitVolumeConfig"), TEXT("UnitVolumesManager"),
												TEXT("ControllerSwitchPawn"), TEXT("MinimapLevelController")}));

	const FPlacementCategoryInfo* Category = IPlacementModeModule::Get().GetRegisteredPlacementCategory(TEXT("QuorvaneActors"));
	ASSERT_NE(Category, nullptr);
	EXPECT_EQ(Category->DisplayName.ToString(), FString(TEXT("Quorvane Actors")));
	EXPECT_EQ(Category->SortOrder, 10);
	EXPECT_EQ(Category->TagMetaData, FString(TEXT("QuorvaneActors")));
	EXPECT_EQ(Category->DisplayIcon.GetStyleSetName(), FName(TEXT("QuorvaneEditorStyle")));
	// The icon names a set and a key rather than holding a brush, which is why the category needs
	// the style to stay registered while it is shown.
	EXPECT_EQ(Category->DisplayIcon.GetStyleName(), FName(TEXT("Quorvane.Editor.LogoGrey")));
	TArray<TSharedPtr<FPlaceableItem>> Items;
	IPlacementModeModule::Get().GetItemsForCategory(TEXT("QuorvaneActors"), Items);
	TArray<FName> ItemNames;
	for (const TSharedPtr<FPlaceableItem>& Item : Items)
	{
		ItemNames.Add(Item->AssetData.AssetName);
		EXPECT_EQ(Item->Factory, nullptr);
		EXPECT_FALSE(Item->SortOrder.IsSet());
		// Each is a native actor class that can be placed.
		UClass* Class = FindObject<UClass>(nullptr, *Item->AssetData.GetObjectPathString());
		// FindObject only looks in memory, so a path that names no loaded class gives null here.
		ASSERT_NE(Class, nullptr);
		EXPECT_TRUE(Class->IsChildOf(AActor::StaticClass()));
		// The flag test is false only when neither flag is set, so one abstract or not-placeable
		// class in the list fails.
		EXPECT_FALSE(Class->HasAnyClassFlags(CLASS_Abstract | CLASS_NotPlaceable));
	}
	// Twelve items, in the order the category returns them; the start-up snapshot counts the same
	// 12.
	EXPECT_EQ(ItemNames, (TArray<FName>{TEXT("QuorvaneLevelConfiguration"), TEXT("QuorvaneLevelVariantSetsActor"), TEXT("QuorvaneOrbitalCharacter"),
							 TEXT("QuorvaneWalkCharacter"), TEXT("QuorvanePanoramicCharacter"), TEXT("UnitVolumeActor"), TEXT("UnitVolumesManager"),
							 TEXT("CuttingSectionScene"), TEXT("MinimapFloorAnchor"), TEXT("MinimapLevelController"), TEXT("QrvInteractiveSpot"),
							 TEXT("QrvISPTeleportPoint")}));
}

TEST_F(FQuorvaneProEditorModuleTest, WithoutPlacementModeAtStartUpThereIsNoCategory)
{
	// The fixture has already started the editor module with placement mode present, so both are
	// unloaded and just the editor module is loaded again. The editor module goes first, while the
	// placement mode it registered with is still there to unregister from.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("QuorvaneProEditor")));
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("PlacementMode")));
	ASSERT_NE(FModuleManager::Get().LoadModule(TEXT("QuorvaneProEditor")), nullptr);
	FModuleManager::Get().LoadModule(TEXT("PlacementMode"));
	// Placement mode arriving later is not noticed: the category is registered at start-up or not
	// at all.
	EXPECT_EQ(IPlacementModeModule::Get().GetRegisteredPlacementCategory(TEXT("QuorvaneActors")), nullptr);
	// Its shut-down leaves the placement mode that came later alone.
	ASSERT_TRUE(IPlacementModeModule::Get().RegisterPlacementCategory(FPlacementCategoryInfo(FText(), FSlateIcon(), TEXT("Other"), TEXT("Other"))));
	// The "Other" category gives the shut-down something it could wrongly remove, so the check
	// after it means more than one on an empty list.
	ASSERT_TRUE(FModuleManager::Get().UnloadModule(TEXT("QuorvaneProEditor")));
	EXPECT_NE(IPlacementModeModule::Get().GetRegisteredPlacementCategory(TEXT("Other")), nullptr);
}
