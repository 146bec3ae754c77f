/*
 * Drives a developer user object through login, project list, project selection and unit group
 * choice, and checks the requests sent, the events announced and the settings file written.
 * LogInAndFetchProjects fills the two project records, so a test must call it before it selects
 * either of them. Replies arrive while the engine ticks, which is why the tests wait on the
 * listener's event count or on SettleRequests before they assert. The listener, the recorded
 * requests and the user keep state within a test, and several steps clear part of it so that a
 * check covers one action alone.
 */
#include "HttpModule.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneUserTestFixture.h"

namespace
{
	// ProjectApiKey stands in both sections, and the second section has odd spacing and comments.
	// A writer that matched the key name alone, or reformatted what it read, would change text
	// that the byte comparison further down expects to find again. The line ends are spelled out
	// as CRLF for the same reason.
	const FString IniBefore = TEXT(
		"; Quorvane settings of this project\r\n"
		"[/Script/QuorvaneSDK.QuorvaneSDKSettings]\r\n"
		"ProjectApiKey=key-before-selection\r\n"
		"bUseRequestOut=False\r\n"
		"\r\n"
		"[/Script/Other.Section]\r\n"
		"; kept as written\r\n"
		"Spaced Value = 1 ;not a comment\r\n"
		"ProjectApiKey=belongs-to-another-section\r\n");

	class FQuorvaneDeveloperUserTest : public FUserServiceFixture
	{
	protected:
		void PrepareSDKProject() override { WriteConfigFile(TEXT("DefaultQuorvane.ini"), IniBefore); }

		// The base SetUp has to run first, because Developer is obtained through it. A failed
		// ASSERT here keeps the test body from running, so tests can use Developer without a null
		// check.
		void SetUp() override
		{
			FUserServiceFixture::SetUp();
			Developer = ListenToUser<UQuorvaneDeveloperUser>(UQuorvaneSDKEngineSubsystem::QuorvaneUserEditorContext);
			ASSERT_NE(Developer, nullptr);
		}

		// Waits by event count: one event after login, a second after the project list. It
		// therefore expects a listener that has no user events yet; with older ones the waits
		// would end too early.
		void LogInAndFetchProjects()
		{
			Developer->RequestUserLogin(FQuorvaneUserInformation(false, TEXT("developer@example.com"), TEXT("developer-password")));
			ASSERT_TRUE(HostTest::TickUntil(Engine, [&]() { return Listener->UserEvents().Num() > 0; }));
			Developer->RequestEditorUserProjects();
			ASSERT_TRUE(HostTest::TickUntil(Engine, [&]() { return Listener->UserEvents().Num() > 1; }));
			const TArray<FProject> Projects = Developer->GetEditorUserProjects();
			ASSERT_EQ(Projects.Num(), 2);
			LosTilos = Projects[0];
			Mirador = Projects[1];
			// Pins which project is which. Later expectations name the keys literally, so they
			// depend on the service listing the project with local-dev-api-key first.
			ASSERT_EQ(LosTilos.apiKey.apiKey, FString(TEXT("local-dev-api-key")));
			ASSERT_EQ(Mirador.apiKey.apiKey, FString(TEXT("local-dev-api-key-2")));
		}

		/** Ticks until nothing is in flight and the current manager is no longer loading. */
		void SettleRequests()
		{
			// The manager is read again on each check, since a selection can swap it while
			// requests run. A null manager counts as settled. The outcome of the wait is not
			// passed on, so callers notice an unfinished load through their own assertions.
			HostTest::TickUntil(Engine, [this]()
			{
				const UQuorvaneProjectRequestManager* Manager = Developer->GetProjectRequestManager();
				return FHttpModule::Get().GetHttpManager().GetNumRequestsInProgress() == 0
					&& (!Manager || Manager->GetStateProcess() != EProjectManagerState::EPMS_OnRequest);
			});
		}

		// Takes the record by value, so the caller's project keeps its spelling. Only the keycode
		// and the key change, for example local-dev-api-key becomes LOCAL-DEV-API-KEY.
		static FProject InOtherLetterCase(FProject Project)
		{
			Project.keycode = Project.keycode.ToUpper();
			Project.apiKey.apiKey = Project.apiKey.apiKey.ToUpper();
			return Project;
		}

		UQuorvaneDeveloperUser* Developer = nullptr;
		FProject LosTilos;
		FProject Mirador;
	};
}

TEST_F(FQuorvaneDeveloperUserTest, LoginCarriesNoCredentialAndIsAnnouncedOnce)
{
	LogInAndFetchProjects();
	// Both expected events are already in at this point. The extra ticking gives a repeated
	// request or a second announcement time to appear before the counts are compared.
	SettleRequests();
	Engine.Tick(0.1f);

	const std::vector<QuorvaneLocal::RecordedRequest> Logins = RequestsTo("/user/login");
	ASSERT_EQ(Logins.size(), 1u);
	EXPECT_FALSE(Logins[0].Header("Apikey").has_value());
	EXPECT_FALSE(Logins[0].Header("Authorization").has_value());

	// Comparing the whole array fixes order and number at once: a duplicate login event would fail
	// just as a missing one would. The 2 is the number of projects received.
	const TArray<FString> Expected = {
		TEXT("OnUserLogged(true, Dario Okafor) token guest=false"),
		TEXT("OnUserProjectsReceived(true, 2) token guest=false"),
	};
	EXPECT_EQ(Listener->UserEvents(), Expected);

	// The project list travels with the session alone.
	const std::vector<QuorvaneLocal::RecordedRequest> ProjectLists = RequestsTo("/integrations/");
	ASSERT_EQ(ProjectLists.size(), 1u);
	EXPECT_FALSE(ProjectLists[0].Header("Apikey").has_value());
	// With value_or a missing header becomes an empty string and fails the comparison, instead of
	// reading an empty optional.
	EXPECT_EQ(ProjectLists[0].Header("Authorization").value_or(""), "Bearer " + Developer->GetUserToken().ToStdString());
}

TEST_F(FQuorvaneDeveloperUserTest, AFailedProjectListKeepsThePreviousOne)
{
	LogInAndFetchProjects();
	// Without this, the two events from the helper would satisfy the wait below before the failing
	// reply had arrived.
	Listener->Events.Empty();
	// Set after the helper has run, so login and the first list succeed and there is an earlier
	// list to keep.
	Service->SetFault("/", QuorvaneLocal::EFault::ErrorEnvelope);
	FLogCapture Capture;
	Developer->RequestEditorUserProjects();
	ASSERT_TRUE(HostTest::TickUntil(Engine, [&]() { return Listener->UserEvents().Num() > 0; }));

	// The flag reports the failure while the count is still 2, the size of the list fetched before
	// the fault.
	const TArray<FString> Expected = {TEXT("OnUserProjectsReceived(false, 2) token guest=false")};
	EXPECT_EQ(Listener->UserEvents(), Expected);
	EXPECT_EQ(Listener->ReceivedProjects, Developer->GetEditorUserProjects());
	EXPECT_EQ(Developer->GetEditorUserProjects().Num(), 2);
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("URequestUserProjects User Projects process failled")));
}

TEST_F(FQuorvaneDeveloperUserTest, SelectingProjectsReusesOneManagerPerProjectIgnoringLetterCase)
{
	LogInAndFetchProjects();
	// A manager exists before a project is chosen. The first selection takes it over, so it
	// becomes index 0 of the known managers.
	UQuorvaneProjectRequestManager* Constructed = Developer->GetProjectRequestManager();
	ASSERT_NE(Constructed, nullptr);
	EXPECT_FALSE(Developer->HasSelectedProject());

	struct FStep
	{
		const TCHAR* Name;
		FProject Project;
		bool bRequestInfo;
		int32 ExpectedManager; // index into Managers; -1: a manager not seen before
		bool bExpectChange;
		const TCHAR* ExpectedKey;
		bool bExpectRequests;
	};
	// The steps form one sequence, not independent cases: each starts from the state the previous
	// one left. The fourth step adds the second manager at index 1, and the last step refers to
	// that index. Reordering rows changes what the indexes and the expected requests mean.
	const FStep Steps[] = {
		{TEXT("P: the constructed manager takes it"), LosTilos, false, 0, true, TEXT("local-dev-api-key"), true},
		{TEXT("P again: nothing"), LosTilos, false, 0, false, TEXT("local-dev-api-key"), false},
		{TEXT("P again, asking for its data"), LosTilos, true, 0, false, TEXT("local-dev-api-key"), true},
		{TEXT("Q: a second manager"), Mirador, false, -1, true, TEXT("local-dev-api-key-2"), true},
		{TEXT("P: back to its loaded manager"), LosTilos, false, 0, true, TEXT("local-dev-api-key"), false},
		{TEXT("p: P in other letter case"), InOtherLetterCase(LosTilos), false, 0, false, TEXT("local-dev-api-key"), false},
		{TEXT("q: Q's manager, Q's own key"), InOtherLetterCase(Mirador), false, 1, true, TEXT("local-dev-api-key-2"), false},
	};
	TArray<UQuorvaneProjectRequestManager*> Managers = {Constructed};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Name);
		// Leaves just this step's traffic in the record, so the check on whether requests were
		// sent is not met by an earlier load.
		Service->ClearRequests();
		const int32 ChangesBefore = Listener->ChangedManagers.Num();

		Developer->SetSelectedProject(Step.Project, Step.bRequestInfo);
		SettleRequests();

		UQuorvaneProjectRequestManager* Current = Developer->GetProjectRequestManager();
		if (Step.ExpectedManager < 0)
		{
			EXPECT_FALSE(Managers.Contains(Current));
			Managers.Add(Current);
		}
		else
		{
			EXPECT_EQ(Current, Managers[Step.ExpectedManager]);
		}
		// Fatal on purpose: Last() below needs an entry, and an unexpected count would make it
		// compare the wrong manager.
		ASSERT_EQ(Listener->ChangedManagers.Num(), ChangesBefore + (Step.bExpectChange ? 1 : 0));
		if (Step.bExpectChange)
		{
			EXPECT_EQ(Listener->ChangedManagers.Last(), Current);
		}
		// Compared with case, because the last two steps pass upper-case keys and the stored
		// setting must still be the lower-case key that came from the service.
		EXPECT_TRUE(GetDefault<UQuorvaneSDKSettings>()->ProjectApiKey.Equals(Step.ExpectedKey, ESearchCase::CaseSensitive));
		EXPECT_EQ(!Service->Requests().empty(), Step.bExpectRequests);
		EXPECT_TRUE(Developer->HasSelectedProject());
		EXPECT_EQ(Current->GetStateProcess(), EProjectManagerState::EPMS_Ready);
	}
	EXPECT_EQ(Developer->GetProjectData(), Mirador);

	UQuorvaneProjectRequestManager* Found = nullptr;
	EXPECT_TRUE(Developer->ExistsProjectManagerKeycode(InOtherLetterCase(LosTilos), Found));
	EXPECT_EQ(Found, Constructed);
	// A project that already has a manager gets null here rather than a second one.
	EXPECT_EQ(Developer->CreateNewProjectManager(LosTilos), nullptr);
}

TEST_F(FQuorvaneDeveloperUserTest, WritingTheKeyKeepsTheOtherSectionsByteForByte)
{
	LogInAndFetchProjects();
	Developer->SetSelectedProject(LosTilos);
	SettleRequests();

	const FString After = ReadConfigFile(TEXT("DefaultQuorvane.ini"));
	// The comment and header must stay in front and the key line must hold the new value. What
	// follows within this section is left open by StartsWith.
	const FString SettingsSection = TEXT("; Quorvane settings of this project\r\n[/Script/QuorvaneSDK.QuorvaneSDKSettings]\r\nProjectApiKey=local-dev-api-key\r\n");
	// Cuts from the blank line before the second header to the end of the text, so the expected
	// tail includes the same-named key that must keep belongs-to-another-section.
	const FString OtherSection = IniBefore.Mid(IniBefore.Find(TEXT("\r\n[/Script/Other.Section]")));
	EXPECT_TRUE(After.StartsWith(SettingsSection, ESearchCase::CaseSensitive)) << *After;
	EXPECT_TRUE(After.EndsWith(OtherSection, ESearchCase::CaseSensitive)) << *After;
}

TEST_F(FQuorvaneDeveloperUserTest, UnitGroupSelectionFollowsTheCurrentManager)
{
	// Asked before login and selection: the getter then gives a record with an empty keycode, and
	// validity is false.
	EXPECT_FALSE(Developer->IsValidUnitGroupData());
	EXPECT_TRUE(Developer->GetUnitGroupData().keycode.IsEmpty());
	LogInAndFetchProjects();
	Developer->SetSelectedProject(LosTilos);
	// The unit groups are read from the manager's project wrapper, which is filled by the requests
	// that the selection starts.
	SettleRequests();
	const TArray<FUnitGroupData> UnitGroups = Developer->GetProjectRequestManager()->GetProjectWrapper()->GetUnitGroupListData();
	ASSERT_FALSE(UnitGroups.IsEmpty());

	Developer->SetUnitGroupData(UnitGroups.Last());
	EXPECT_TRUE(Developer->IsValidUnitGroupData());
	EXPECT_EQ(Developer->GetUnitGroupData().keycode, UnitGroups.Last().keycode);
}
