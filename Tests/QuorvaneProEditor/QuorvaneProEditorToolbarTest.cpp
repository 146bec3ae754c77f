// The play toolbar's "Quorvane" menu: its entries, the developer's status row, the openers, the version and support entries.
#include "Editor.h"
#include "EditorUtilitySubsystem.h"
#include "Modules/ModuleManager.h"
#include "Framework/MultiBox/MultiBoxBuilder.h"
#include "Framework/Notifications/NotificationManager.h"
#include "HAL/HostEnginePlatform.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneDeveloperUser.h"
#include "QuorvaneEditorUtilitiesLibrary.h"
#include "QuorvaneNotificationManager.h"
#include "QuorvaneProEditor.h"
#include "QuorvaneProEditorTestFixture.h"
#include "QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneUser.h"
#include "SlateWidgetTree.h"
#include "Styling/AppStyle.h"
#include "ToolMenus.h"
#include "Widgets/Images/SImage.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// Content-relative paths without an extension. The openers test appends ".json" to find the
	// files in the plug-in's copy, so a tool that moves inside the plug-in has to be changed here
	// too.
	const TCHAR* const DeveloperPanelPackage = TEXT("EditorHelpers/DeveloperPanel/QuorvaneDeveloperPanel");
	const TCHAR* const ConverterToolPackage = TEXT("EditorHelpers/ToolsWidget/QuorvaneEditorTool_StaticMeshToUnitVolume");

	using HostTest::CollectWidgets;

	/** The texts, then the image brushes, of a tree, in order. */
	TArray<FString> DescribeStatus(const TSharedRef<SWidget>& Widget)
	{
		TArray<TSharedRef<SWidget>> Widgets;
		CollectWidgets(Widget, Widgets);
		TArray<FString> Lines;
		// Texts and images come out interleaved, in the order CollectWidgets delivers them: the
		// signed-out status gives text, image, text, while the signed-in one gives image, text,
		// text. Widgets of other types, such as the button around them, add no line.
		for (const TSharedRef<SWidget>& Each : Widgets)
		{
			// The type name is what makes the unchecked static cast below valid, so the name and
			// the cast target have to change together.
			if (Each->GetType() == FName(TEXT("STextBlock")))
			{
				Lines.Add(TEXT("text ") + StaticCastSharedRef<STextBlock>(Each)->GetText().ToString());
			}
			else if (Each->GetType() == FName(TEXT("SImage")))
			{
				Lines.Add(TEXT("image ") + StaticCastSharedRef<SImage>(Each)->GetImage()->GetResourceName().ToString());
			}
		}
		return Lines;
	}

	// Returns the first button in tree order, or null when the tree has none, so a caller has to
	// test the result before clicking.
	TSharedPtr<SButton> FindButton(const TSharedRef<SWidget>& Widget)
	{
		const TArray<TSharedRef<SButton>> Buttons = HostTest::FindWidgets<SButton>(Widget, TEXT("SButton"));
		return Buttons.Num() > 0 ? TSharedPtr<SButton>(Buttons[0]) : nullptr;
	}

	// Adds clean recorders and shortcuts to the toolbar's parts. The tests below compare exact
	// numbers of notifications, clipboard copies and launched URLs, which works because nothing
	// from start-up or an earlier test is left in those lists.
	class FQuorvaneToolbarTest : public FQuorvaneProEditorFixture
	{
	protected:
		void SetUp() override
		{
			// The base class starts the editor with its modules. The two resets come afterwards so
			// that whatever start-up recorded or showed is gone before the test body runs.
			FQuorvaneProEditorFixture::SetUp();
			HostEngine::ResetPlatformRecorders();
			FSlateNotificationManager::Get().Reset();
		}

		void TearDown() override
		{
			FSlateNotificationManager::Get().Reset();
			HostEngine::ResetPlatformRecorders();
			FQuorvaneProEditorFixture::TearDown();
		}

		const FToolMenuEntry& GetComboButton() const
		{
			// The menu and the section are dereferenced without a test, so both must be registered
			// by the time this runs; a missing entry stops at the check.
			const FToolMenuEntry* Entry = UToolMenus::Get()
				->FindMenu(TEXT("LevelEditor.LevelEditorToolBar.PlayToolBar"))
				->FindSection(TEXT("PluginTools"))
				->FindEntry(TEXT("QuorvaneMenu"));
			check(Entry);
			return *Entry;
		}

		// Asks the combo button for its content anew at each call, so two calls in one test give
		// two separate menus. The cast relies on the content's root widget being the multi-box
		// itself.
		TSharedRef<SMultiBoxWidget> OpenMenu() const { return StaticCastSharedRef<SMultiBoxWidget>(GetComboButton().OpenComboContent().ToSharedRef()); }

		FQuorvaneProEditorModule& GetModule() const
		{
			return *FModuleManager::GetModulePtr<FQuorvaneProEditorModule>(TEXT("QuorvaneProEditor"));
		}

		UQuorvaneDeveloperUser* GetDeveloper() const { return UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false); }

		int32 CountContextChanges() const
		{
			// The list may already hold such entries from start-up, so callers take a count first
			// and compare the difference, as in Before + 1.
			int32 Count = 0;
			for (const FNotificationItem& Item : UQuorvaneSDKEngineSubsystem::Get()->GetNotificationManager()->GetNotificationList())
			{
				Count += Item.Description.ToString() == TEXT("Changed User Context to Developer") ? 1 : 0;
			}
			return Count;
		}
	};
}

TEST_F(FQuorvaneToolbarTest, TheComboButtonOpensTheFiveSections)
{
	const FToolMenuEntry& Entry = GetComboButton();
	EXPECT_EQ(Entry.GetLabel().ToString(), FString(TEXT("Quorvane")));
	EXPECT_EQ(Entry.GetToolTip().ToString(), FString(TEXT("Tools for Quorvane")));
	EXPECT_EQ(Entry.GetIcon().GetStyleName(), FName(TEXT("Quorvane.Editor.LogoGrey")));
	EXPECT_EQ(Entry.StyleNameOverride, FName(TEXT("CalloutToolbar")));
	// The button has no click action of its own; what it offers comes from the combo content
	// opened below.
	EXPECT_FALSE(Entry.Action.IsBound());

	const TSharedRef<SMultiBoxWidget> Menu = OpenMenu();
	EXPECT_TRUE(Menu->IsSearchable());
	EXPECT_TRUE(Menu->ShouldCloseWindowAfterMenuSelection());
	const FString Version = UQuorvaneEditorUtilitiesLibrary::GetQuorvaneProVersion();
	// The whole description is compared in order, so adding, renaming or moving an entry means
	// changing this list. The version is read at run time and spliced in, which keeps the list
	// valid when the plug-in's version changes.
	EXPECT_EQ(Menu->Describe(), (TArray<FString>{
		TEXT("[Quorvane User Options]"),
		TEXT("  | Developer not registered | Login |"),
		TEXT("[Quorvane Tools]"),
		TEXT("  Static Mesh to UnitVolume Converter — Open the tool to convert StaticMesh to UnitVolume"),
		TEXT("[Quorvane Settings]"),
		TEXT("  Quorvane Pro Settings — Open Quorvane Pro Settings panel"),
		TEXT("  Quorvane Pro UI Settings — Open Quorvane Pro UI Settings panel"),
		TEXT("  Quorvane SDK Settings — Open Quorvane SDK Settings panel"),
		TEXT("[About Quorvane]"),
		TEXT("  Support Portal — Go to the Quorvane Support Portal"),
		TEXT("  Plugin Documentation — Go to the Quorvane Documentation"),
		TEXT("[Quorvane Version]"),
		FString(TEXT("  Quorvane Version: ")) + Version + TEXT(" — Copy Quorvane version into Clipboard"),
	}));
	// The settings entries show the settings icon and run through the module's command list.
	for (const FMenuBlock& Block : Menu->GetBlocks())
	{
		// Entries without a command, such as the support and version ones, may have other icons
		// and are passed over.
		if (Block.Command.IsValid())
		{
			EXPECT_EQ(Block.Icon.GetStyleName(), FName(TEXT("Icons.Settings")));
			EXPECT_EQ(Block.CommandList, GetModule().GetSettingsCommandList());
		}
	}
}

TEST_F(FQuorvaneToolbarTest, EachOpeningBuildsTheMenuAndTheStatusAnew)
{
	// A baseline, because the editor's start may already have switched the user context; each
	// opening is then expected to add exactly one change.
	const int32 Before = CountContextChanges();
	const TSharedRef<SMultiBoxWidget> First = OpenMenu();
	EXPECT_EQ(CountContextChanges(), Before + 1);

	UQuorvaneDeveloperUser* Developer = GetDeveloper();
	ASSERT_NE(Developer, nullptr);
	FQuorvaneUserInformation Info(true, TEXT("dev@example.com"), FString());
	// Signs the developer in while the first menu still exists. The information alone would not
	// do: the status follows the token, as the next test shows.
	Info.UserDisplayName = TEXT("Dana Developer");
	Developer->SaveUserInfo(Info);
	Developer->SaveUserToken(TEXT("token"), false);

	const TSharedRef<SMultiBoxWidget> Second = OpenMenu();
	EXPECT_EQ(CountContextChanges(), Before + 2);
	// Different widget objects, so the second opening did not hand back the first menu with its
	// contents refreshed.
	EXPECT_NE(&First.Get(), &Second.Get());
	// The menu that was open keeps the state of its opening.
	EXPECT_EQ(First->Describe()[1], FString(TEXT("  | Developer not registered | Login |")));
	// Index 1 is the status row, since index 0 is the heading of the user section.
	EXPECT_EQ(Second->Describe()[1], FString(TEXT("  | Dana Developer | dev@example.com |")));
	EXPECT_EQ(UQuorvaneSDKEngineSubsystem::Get()->GetQuorvaneUser(), Developer);
}

TEST_F(FQuorvaneToolbarTest, TheStatusShowsTheSignInStateWhateverInformationIsStored)
{
	UQuorvaneDeveloperUser* Developer = GetDeveloper();
	ASSERT_NE(Developer, nullptr);
	struct FCase
	{
		const char* Name;
		const TCHAR* DisplayName;
		const TCHAR* Token;
		TArray<FString> Expected;
	};
	// The first two rows store the same information and differ in the token alone: a null token
	// skips SaveUserToken and must give the login row even though a name is stored. The last row
	// shows that an empty display name leaves an empty text and does not count as signed out.
	const FCase Cases[] = {
		{"never signed in, information stored", TEXT("Dana"), nullptr,
			{TEXT("text Developer not registered"), TEXT("image Editor/MainFrame.OpenProject.png"), TEXT("text Login")}},
		{"signed in", TEXT("Dana"), TEXT("token"),
			{TEXT("image Editor/ShowFlagsMenu.SubMenu.Developer.png"), TEXT("text Dana"), TEXT("text dev@example.com")}},
		{"signed in without a display name", TEXT(""), TEXT("token"),
			{TEXT("image Editor/ShowFlagsMenu.SubMenu.Developer.png"), TEXT("text "), TEXT("text dev@example.com")}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The cases share one developer object, so each starts from a logout; otherwise a token
		// saved by one case would still count in the next.
		Developer->RequestUserLogout();
		FQuorvaneUserInformation Info(true, TEXT("dev@example.com"), FString());
		Info.UserDisplayName = Case.DisplayName;
		Developer->SaveUserInfo(Info);
		if (Case.Token)
		{
			Developer->SaveUserToken(Case.Token, false);
		}
		EXPECT_EQ(DescribeStatus(GetModule().MakeDeveloperStatusWidget()), Case.Expected);
	}
}

TEST_F(FQuorvaneToolbarTest, TheOpenersLogTheirOutcome)
{
	struct FCase
	{
		const char* Name;
		bool bAssetPresent;
		const TCHAR* Line;
		bool bHandled;
	};
	// Without the plug-in's two tools (their files set aside), then with the content as it ships.
	const FCase Cases[] = {
		{"asset missing", false, TEXT("LogTemp: Error: Failed to load widget blueprint."), false},
		{"asset present", true, TEXT("LogTemp: Editor widget launched successfully."), true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		for (const TCHAR* Package : {DeveloperPanelPackage, ConverterToolPackage})
		{
			const std::string File = (GetPluginDir() / TEXT("Content") / Package + TEXT(".json")).ToStdString();
			const std::string Aside = File + ".aside";
			// Checked first because the throwing form of rename is used: a missing source would
			// end the test with an exception instead of this message.
			ASSERT_TRUE(std::filesystem::exists(Case.bAssetPresent ? Aside : File)) << "the plug-in's content ships the tool";
			std::filesystem::rename(Case.bAssetPresent ? Aside : File, Case.bAssetPresent ? File : Aside);
		}
		{
			// Each opener gets its own capture in its own scope, so the error count of 0 or 1
			// belongs to a single click.
			FLogCapture Log;
			const TSharedPtr<SButton> Button = FindButton(GetModule().MakeDeveloperStatusWidget());
			ASSERT_TRUE(Button.IsValid());
			EXPECT_EQ(Button->SimulateClick().IsEventHandled(), Case.bHandled);
			EXPECT_TRUE(Log.ContainsLine(Case.Line)) << Log.GetFormattedLines().Num();
			EXPECT_EQ(Log.Num(ELogVerbosity::Error), Case.bHandled ? 0 : 1);
		}
		{
			FLogCapture Log;
			// Running the entry succeeds in both cases, because the menu reports that the entry
			// was found and run; a failed load shows in the log alone. The status button differs,
			// as its reply says whether the click was handled.
			EXPECT_TRUE(OpenMenu()->ExecuteEntry(TEXT("Static Mesh to UnitVolume Converter")));
			EXPECT_TRUE(Log.ContainsLine(Case.Line));
			EXPECT_EQ(Log.Num(ELogVerbosity::Error), Case.bHandled ? 0 : 1);
		}
	}
	// The case without assets opened nothing; the one with assets opened one tab from the status
	// button and one from the menu entry, which makes 2.
	EXPECT_EQ(GEditor->GetEditorSubsystem<UEditorUtilitySubsystem>()->GetOpenTabIds().Num(), 2);
}

TEST_F(FQuorvaneToolbarTest, TheVersionEntryCopiesTheVersionAndSaysSo)
{
	const FString Version = UQuorvaneEditorUtilitiesLibrary::GetQuorvaneProVersion();
	// The entry's label, the clipboard text and the notification are all built from this value, so
	// an empty version would make the comparisons below meaningless.
	ASSERT_FALSE(Version.IsEmpty());
	EXPECT_TRUE(OpenMenu()->ExecuteEntry(FString(TEXT("Quorvane Version: ")) + Version));
	EXPECT_EQ(HostEngine::GetClipboardCopies(), TArray<FString>{Version});
	const TArray<TSharedRef<SNotificationItem>> Shown = FSlateNotificationManager::Get().GetActiveNotifications();
	// Exactly one is expected because SetUp cleared the notifications of the editor's start.
	ASSERT_EQ(Shown.Num(), 1);
	EXPECT_EQ(Shown[0]->GetText().ToString(), FString::Printf(TEXT("Quorvane version %s copied to clipboard."), *Version));
	EXPECT_EQ(Shown[0]->GetCompletionState(), SNotificationItem::CS_Success);
	EXPECT_EQ(Shown[0]->GetExpireDuration(), 4.f);
	EXPECT_TRUE(Shown[0]->UsesSuccessFailIcons());
}

TEST_F(FQuorvaneToolbarTest, BothAboutEntriesOpenTheSupportPortal)
{
	const TSharedRef<SMultiBoxWidget> Menu = OpenMenu();
	EXPECT_TRUE(Menu->ExecuteEntry(TEXT("Support Portal")));
	EXPECT_TRUE(Menu->ExecuteEntry(TEXT("Plugin Documentation")));
	const TArray<FString> Urls = HostEngine::GetLaunchedURLs();
	ASSERT_EQ(Urls.Num(), 2);
	// The two addresses are equal, so testing the ending of the first covers the second.
	EXPECT_EQ(Urls[0], Urls[1]);
	EXPECT_TRUE(Urls[0].EndsWith(TEXT("/servicedesk/customer/portal/2")));
}
