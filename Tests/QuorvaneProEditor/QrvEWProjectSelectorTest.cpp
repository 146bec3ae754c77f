/*
 * Checks the panel that lists the developer's projects and selects one. Asking for the list binds
 * the selector to the developer's projects event; each reply refills the combo box and preselects
 * the project whose key matches the SDK settings. Choosing a project hands it to the SDK, which
 * stores its key in the project's ini file, and two buttons write that key explicitly or copy it
 * to the clipboard. Some tests wait for the service's real reply, others broadcast an invented
 * one, and they share the settings object, the ini file and the clipboard as state.
 */
#include "Components/ComboBoxString.h"
#include "EditorPanels/QrvEWProjectSelector.h"
#include "EditorPanelsFixture.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "HAL/PlatformApplicationMisc.h"
#include "Logging/HostEngineLog.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvEditableText.h"

#include <gtest/gtest.h>

namespace
{
	// Widget names match the selector's members, and the two button identifiers are those the
	// tests broadcast.
	const TCHAR* const SelectorTree = TEXT(R"({ "Class": "VerticalBox", "Name": "Selector", "Children": [
		{ "Class": "/Script/QuorvaneProUI.QrvEditableText", "Name": "ProjectKeyCode" },
		{ "Class": "/Script/QuorvaneProUI.QrvEditableText", "Name": "ProjectName" },
		{ "Class": "ComboBoxString", "Name": "ProjectSelection" },
		{ "Class": "/Script/QuorvaneProUI.QrvButton", "Name": "SetAsDefault", "Properties": { "ButtonID": "SetAsDefault" } },
		{ "Class": "/Script/QuorvaneProUI.QrvButton", "Name": "CopyApyKey", "Properties": { "ButtonID": "Copy" } } ] })");

	// Each oddity is there to be preserved: Windows line ends, comments, a neighbouring setting
	// and a second ProjectApiKey in another section. Rewriting the whole file, or searching for
	// the key without regard to its section, would change bytes the tests compare.
	const FString IniBefore = TEXT(
		"; Quorvane settings of this project\r\n"
		"[/Script/QuorvaneSDK.QuorvaneSDKSettings]\r\n"
		"ProjectApiKey=key-before\r\n"
		"bUseRequestOut=False\r\n"
		"\r\n"
		"[/Script/Other.Section]\r\n"
		"; kept as written\r\n"
		"ProjectApiKey=belongs-to-another-section\r\n");

	// Fills just the three fields these tests compare; everything else in the project keeps its
	// default.
	FProject MakeProject(const TCHAR* Keycode, const TCHAR* Name, const TCHAR* Key)
	{
		FProject Project;
		Project.keycode = Keycode;
		Project.name = Name;
		Project.apiKey.apiKey = Key;
		return Project;
	}

	const std::initializer_list<const TCHAR*> ProcessEvent = {TEXT("OnRequestingUserProjectsProcess")};

	class FQrvEWProjectSelectorTest : public FEditorPanelsFixture
	{
	protected:
		// Gives the editor project an ini file with known contents, which the tests can later
		// compare as a whole.
		void PrepareEditorProject() override { WriteConfigFile(TEXT("DefaultQuorvane.ini"), IniBefore); }

		UQrvEWProjectSelector* MakeSelector()
		{
			return MakePanel<UQrvEWProjectSelector>(FString::Printf(TEXT("WBP_Selector%d"), ++Count), SelectorTree);
		}

		/** Binds the selector to the developer's projects event and lets the service's reply pass. */
		void ListenForProjects(UQrvEWProjectSelector* Selector)
		{
			Selector->RequestEditorUserProjects();
			Settle();
			TakeEvents(Selector, {});
		}

		/** A reply of the developer's projects event made up by the test. */
		void Reply(bool bSuccess, const TArray<FProject>& Projects) { Developer()->OnUserProjectsReceived.Broadcast(bSuccess, Projects); }

		// Lists the combo box in its own order, including the "No Selection" entry that the
		// selector puts before the projects.
		TArray<FString> Options(const UQrvEWProjectSelector* Selector) const
		{
			TArray<FString> Lines;
			for (int32 Index = 0; Index < Selector->ProjectSelection->GetOptionCount(); ++Index)
			{
				Lines.Add(Selector->ProjectSelection->GetOptionAtIndex(Index));
			}
			return Lines;
		}

		int32 Count = 0;
	};
}

TEST_F(FQrvEWProjectSelectorTest, TheSettingsKeyPreselectsItsProject)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* SettingsKey;
		TArray<FProject> Projects;
		const TCHAR* ExpectedOption;
		const TCHAR* ExpectedKeycode;
		bool bHandedToSDK;
	};
	const TArray<FProject> Two = {MakeProject(TEXT("prj-a"), TEXT("Alpha"), TEXT("key-a")), MakeProject(TEXT("prj-b"), TEXT("Beta"), TEXT("key-b"))};
	// Keys are compared without regard to case, so KEY-B finds the project with key-b. An unknown
	// key leaves "No Selection" and an empty keycode. An empty settings key does match a project
	// that has no key, yet that project is shown without being handed to the SDK.
	const FCase Cases[] = {
		{TEXT("key in other letter case"), TEXT("KEY-B"), Two, TEXT("Beta"), TEXT("prj-b"), true},
		{TEXT("key of no project"), TEXT("key-z"), Two, TEXT("No Selection"), TEXT(""), false},
		{TEXT("empty key, a project without key"), TEXT(""),
			{MakeProject(TEXT("prj-a"), TEXT("Alpha"), TEXT("key-a")), MakeProject(TEXT("prj-n"), TEXT("Nokey"), TEXT(""))}, TEXT("Nokey"), TEXT("prj-n"), false},
		{TEXT("two projects of one name"), TEXT("key-2"),
			{MakeProject(TEXT("prj-1"), TEXT("Twin"), TEXT("key-1")), MakeProject(TEXT("prj-2"), TEXT("Twin"), TEXT("key-2"))}, TEXT("Twin"), TEXT("prj-1"), true},
	};
	ASSERT_TRUE(SignInDeveloper());
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Must be set before the reply, because the match is made when the projects arrive. The
		// settings object outlives the round, so every case sets its own key.
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = Case.SettingsKey;
		UQrvEWProjectSelector* Selector = MakeSelector();
		ASSERT_NE(Selector, nullptr);
		ListenForProjects(Selector);
		// The cases share one signed-in developer, who may still hold a project from an earlier
		// round. Where nothing is handed over, the check is therefore that this project is
		// unchanged, not that there is none.
		const FProject Before = Developer()->GetProjectData();
		Reply(true, Case.Projects);
		EXPECT_EQ(Selector->ProjectSelection->GetSelectedOption(), FString(Case.ExpectedOption));
		EXPECT_EQ(Selector->ProjectKeyCode->GetText().ToString(), FString(Case.ExpectedKeycode));
		EXPECT_EQ(Selector->GetSelectedProject().keycode, FString(Case.ExpectedKeycode));
		EXPECT_EQ(Developer()->GetProjectData().keycode, Case.bHandedToSDK ? FString(Case.ExpectedKeycode) : Before.keycode);
		Settle();
	}
}

TEST_F(FQrvEWProjectSelectorTest, EachReplyIsHandledOnceHoweverOftenTheListWasAskedFor)
{
	ASSERT_TRUE(SignInDeveloper());
	UQrvEWProjectSelector* Selector = MakeSelector();
	ASSERT_NE(Selector, nullptr);
	for (int32 Call = 0; Call < 3; ++Call)
	{
		Selector->RequestEditorUserProjects();
	}
	// Every call announces its start at once, before any reply. Taking these events here leaves
	// just the ends of the process for the later check.
	EXPECT_EQ(TakeEvents(Selector, ProcessEvent).Num(), 3);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [this]() { return Developer()->GetEditorUserProjects().Num() == 2; }));
	Settle();
	const TArray<FString> Events = TakeEvents(Selector, ProcessEvent);
	// The three requests give three replies; each is one refill and one end of the process.
	EXPECT_EQ(Events, TArray<FString>(TArray<FString>({TEXT("OnRequestingUserProjectsProcess(false)"), TEXT("OnRequestingUserProjectsProcess(false)"),
		TEXT("OnRequestingUserProjectsProcess(false)")})));
	// Three replies have been handled by now, and still each project appears once: a refill
	// replaces the options instead of adding to them.
	EXPECT_EQ(Options(Selector), TArray<FString>({TEXT("No Selection"), TEXT("Residencial Los Tilos"), TEXT("Jardines del Mirador")}));

	// A failed reply keeps the options and ends the process.
	Reply(false, {});
	EXPECT_EQ(Options(Selector), TArray<FString>({TEXT("No Selection"), TEXT("Residencial Los Tilos"), TEXT("Jardines del Mirador")}));
	EXPECT_EQ(TakeEvents(Selector, ProcessEvent), TArray<FString>({TEXT("OnRequestingUserProjectsProcess(false)")}));
}

TEST_F(FQrvEWProjectSelectorTest, ActivationOffersTheCachedProjectsAndSelectsTheConfiguredOne)
{
	UQrvEWProjectSelector* Selector = MakeSelector();
	ASSERT_NE(Selector, nullptr);
	ASSERT_TRUE(SignInDeveloper());
	// This is the key of the second project the service offers, Jardines del Mirador, so the
	// expected preselection cannot be confused with simply taking the first.
	GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = TEXT("local-dev-api-key-2");
	// An empty cache asks the service.
	IQrvEditorPanelInterface::Execute_ActivateDataPanel(Selector);
	EXPECT_EQ(TakeEvents(Selector, ProcessEvent), TArray<FString>({TEXT("OnRequestingUserProjectsProcess(true)")}));
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Selector]() { return Selector->GetUserProjects().Num() == 2; }));
	ASSERT_TRUE(Settle());
	EXPECT_EQ(TakeEvents(Selector, ProcessEvent), TArray<FString>({TEXT("OnRequestingUserProjectsProcess(false)")}));
	EXPECT_EQ(Selector->ProjectName->GetText().ToString(), FString(TEXT("Jardines del Mirador")));
	UQuorvaneProjectRequestManager* Manager = Developer()->GetProjectRequestManager();
	ASSERT_NE(Manager, nullptr);
	// The preselection goes beyond the combo box: the developer's request manager now holds the
	// project, and the check below finds its key in the ini file.
	EXPECT_EQ(Manager->GetProjectWrapper()->GetProjectData().keycode, FString(TEXT("prj-jardines-mirador")));
	EXPECT_NE(ReadConfigFile(TEXT("DefaultQuorvane.ini")).Find(TEXT("ProjectApiKey=local-dev-api-key-2")), INDEX_NONE);

	// A cached list needs no request; the service sees no second project list.
	const size_t ListsBefore = Service->Requests().size();
	IQrvEditorPanelInterface::Execute_ActivateDataPanel(Selector);
	// With a filled cache the process ends without having been announced as started, so there is a
	// false with no true before it.
	EXPECT_EQ(TakeEvents(Selector, ProcessEvent), TArray<FString>({TEXT("OnRequestingUserProjectsProcess(false)")}));
	Settle();
	EXPECT_EQ(Service->Requests().size(), ListsBefore);
	EXPECT_EQ(Selector->ProjectSelection->GetSelectedOption(), FString(TEXT("Jardines del Mirador")));
}

TEST_F(FQrvEWProjectSelectorTest, SetAsDefaultWritesOnlyTheKeyLine)
{
	ASSERT_TRUE(SignInDeveloper());
	UQrvEWProjectSelector* Selector = MakeSelector();
	ASSERT_NE(Selector, nullptr);

	// Nothing selected: the error is logged and the file stays as written.
	FLogCapture Capture;
	Selector->SetAsDefault->OnClickWithID.Broadcast(FName(TEXT("SetAsDefault")));
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("UQrvEWProjectSelector: Invalid ApiKey to Apply")));
	EXPECT_EQ(ReadConfigFile(TEXT("DefaultQuorvane.ini")), IniBefore);

	// A key that fits neither project. With an empty one, the reply below would preselect "Nokey",
	// and the choice of "Quince" would not start from "No Selection".
	GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = TEXT("key-z");
	ListenForProjects(Selector);
	Reply(true, {MakeProject(TEXT("prj-n"), TEXT("Nokey"), TEXT("")), MakeProject(TEXT("prj-q"), TEXT("Quince"), TEXT("key-q"))});
	Selector->ProjectSelection->SelectOptionByUser(TEXT("Quince"));
	// Lets the requests started by the selection finish before the file is put back, so that they
	// cannot interfere with the button's own write.
	Settle();
	ASSERT_EQ(Selector->GetSelectedProject().keycode, FString(TEXT("prj-q")));
	// The selection stored the key through the SDK; put the file back to see the button's own write.
	ASSERT_TRUE(WriteConfigFile(TEXT("DefaultQuorvane.ini"), IniBefore));
	Selector->SetAsDefault->OnClickWithID.Broadcast(FName(TEXT("SetAsDefault")));
	EXPECT_EQ(GetDefault<UQuorvaneSDKSettings>()->ProjectApiKey, FString(TEXT("key-q")));
	FString Expected = IniBefore;
	// The old value occurs once in the text, so this changes a single line. Comparing the full
	// contents then shows that the comments, line ends and the other section's key were kept.
	Expected.ReplaceInline(TEXT("ProjectApiKey=key-before"), TEXT("ProjectApiKey=key-q"));
	EXPECT_EQ(ReadConfigFile(TEXT("DefaultQuorvane.ini")), Expected);
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("UserProjects Apikey set new")));
}

TEST_F(FQrvEWProjectSelectorTest, CopyPutsTheSelectedKeyOnTheClipboard)
{
	ASSERT_TRUE(SignInDeveloper());
	UQrvEWProjectSelector* Selector = MakeSelector();
	ASSERT_NE(Selector, nullptr);
	// A known marker, so that "nothing copied" can be told apart from an empty text having been
	// copied.
	FPlatformApplicationMisc::ClipboardCopy(TEXT("before"));
	auto Clipboard = []() {
		FString Text;
		FPlatformApplicationMisc::ClipboardPaste(Text);
		return Text;
	};
	// "No Selection" has no keycode: nothing is copied.
	ListenForProjects(Selector);
	Reply(true, {MakeProject(TEXT("prj-n"), TEXT("Nokey"), TEXT("")), MakeProject(TEXT("prj-q"), TEXT("Quince"), TEXT("key-q"))});
	Selector->CopyApyKey->OnClickWithID.Broadcast(FName(TEXT("Copy")));
	EXPECT_EQ(Clipboard(), FString(TEXT("before")));

	// "Nokey" has a keycode but an empty key, so it is copied where "No Selection" is not. Coming
	// second, it must replace the key-q left by "Quince" with an empty text; in the other order, a
	// button that ignored empty keys would be harder to notice.
	for (const TCHAR* Option : {TEXT("Quince"), TEXT("Nokey")})
	{
		SCOPED_TRACE(Option);
		Selector->ProjectSelection->SelectOptionByUser(Option);
		Selector->CopyApyKey->OnClickWithID.Broadcast(FName(TEXT("Copy")));
		EXPECT_EQ(Clipboard(), Selector->GetSelectedProject().apiKey.apiKey);
	}
	Settle();
}
