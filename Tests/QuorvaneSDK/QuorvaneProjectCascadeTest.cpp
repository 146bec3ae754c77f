/*
 * Tests how the project request manager loads a whole project, where replies trigger further
 * requests until the manager reports Ready. Most tests queue scripted replies and release them in
 * a chosen order. RunCascade starts the load, releases the replies and gathers requests, event
 * counts, final state and a text dump of the tree into one FCascadeRun, which the tests compare
 * with expected values. Event counts come from a shared recorder, so a test that loads more than
 * once has to reset it between runs. The last test runs the same load against a local service and
 * ticks the engine instead.
 */
#include "LocalServiceFixture.h"
#include "ProjectTreeFixture.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "ScriptedProjectService.h"

#include <gtest/gtest.h>

namespace
{
	/** The whole loaded tree as text, to compare trees loaded in different reply orders. */
	FString DescribeTree(UQuorvaneProjectRequestManager* Manager)
	{
		UProjectWrapper* Project = Manager->GetProjectWrapper();
		// GetCompanyData takes no unit group and answers for the current target, so the loop below
		// has to move the target to each building in turn. The original target is remembered here
		// and put back before returning, leaving the manager as the caller had it.
		UUnitGroupWrapper* SavedTarget = Project->GetUnitGroupTarget();
		FString Text;
		// Entries are printed in the order the wrappers return them, without sorting, so buildings
		// stored in a different order change the text even when their contents are equal.
		for (UUnitGroupWrapper* UnitGroup : Project->GetUnitGroupWrapperCollection())
		{
			const FUnitGroupData Data = UnitGroup->GetUnitGroupData();
			Text += FString::Printf(TEXT("%s '%s' units:"), *Data.keycode, *Data.displayname);
			for (const FUnitData& Unit : UnitGroup->GetUnitListData())
			{
				Text += FString::Printf(TEXT(" %s=%d"), *Unit.keycode, static_cast<int32>(Unit.availability));
			}
			Project->SetUnitGroupTarget(UnitGroup);
			// Declared inside the loop so that a lookup that fills nothing in cannot print the
			// previous building's company.
			FCompanyData Company;
			Manager->GetCompanyData(Company);
			Text += TEXT(" company:") + Company.keycode;
			const UConfiguratorWrapper* Configurator = UnitGroup->GetConfiguratorWrapper();
			Text += TEXT(" configurators:");
			for (const FQuorvaneConfiguratorUnitGroup& Entry : Configurator->GetConfigtorUnitGroupCollection())
			{
				Text += TEXT(" ") + Entry.name;
			}
			Text += TEXT(" rooms:");
			// Prints key, owner and number of rooms: cfg-a<-cfg-a[1] is an entry under key cfg-a,
			// owned by cfg-a, with one room.
			for (const TPair<FName, FQuorvaneConfigUnit>& Entry : Configurator->GetConfigtorUnitCollection())
			{
				// Trees are kept by their configurator's keycode.
				Text += FString::Printf(TEXT(" %s<-%s[%d]"), *Entry.Key.ToString(), *Entry.Value.ConfigtorOwner, Entry.Value.ConfigtorRooms.Num());
			}
			Text += TEXT(" target:") + Configurator->GetConfiguratorUnitTarget().keycode + TEXT("\n");
		}
		Project->SetUnitGroupTarget(SavedTarget);
		return Text;
	}

	struct FCascadeRun
	{
		TArray<FString> Calls;
		FString Tree;
		int32 Released = 0;
		// Both event counts cover everything recorded since the recorder was last reset, not just
		// this run.
		int32 ReadyEvents = 0;
		int32 CompletionEvents = 0;
		/** Whether the manager was still requesting before every release. */
		bool bRequestingUntilLastReply = true;
		EProjectManagerState FinalState = EProjectManagerState::EPMS_UnInit;
	};
}

class QuorvaneProjectCascade : public FProjectTreeFixture
{
protected:
	FCascadeRun RunCascade(FScriptedProjectService& Service, FScriptedProjectService::EOrder Order)
	{
		FCascadeRun Run;
		Manager->RequestAllProjectInformation();
		Run.Released = Service.ReleaseAll(Engine, Order, [this, &Run]()
		{
			// Once false, the flag stays false, so a single early change of state at any point in
			// the run is still visible at the end.
			Run.bRequestingUntilLastReply &= Manager->GetStateProcess() == EProjectManagerState::EPMS_OnRequest;
		});
		// Read only after the releases, because replies add new requests while the queue is being
		// emptied.
		Run.Calls = Service.GetCallTexts();
		Run.ReadyEvents = Recorder->Count(TEXT("native state Ready"));
		Run.CompletionEvents = Recorder->Count(TEXT("bp update CompletedWorkers Once"));
		Run.FinalState = Manager->GetStateProcess();
		Run.Tree = DescribeTree(Manager);
		return Run;
	}
};

TEST_F(QuorvaneProjectCascade, AFullRequestSendsElevenRequestsStageByStageAndIsReadyAfterTheLast)
{
	FScriptedProjectService Service;
	const FCascadeRun Run = RunCascade(Service, FScriptedProjectService::EOrder::Oldest);

	// Releasing the oldest first makes the stages visible: 1 project, then 2 buildings x (record +
	// company) = 4, then 2 x (units + configurator list) = 4, then 1 configurator per list = 2,
	// which gives 11. Company replies start nothing further.
	const TArray<FString> Expected = {
		TEXT("/project "),
		TEXT("/unitgroup/ ug-a"), TEXT("/company/ ug-a"), TEXT("/unitgroup/ ug-b"), TEXT("/company/ ug-b"),
		TEXT("/unit/ ug-a"), TEXT("/configurator/ug ug-a"), TEXT("/unit/ ug-b"), TEXT("/configurator/ug ug-b"),
		TEXT("/configurator/u cfg-a@a-2"), TEXT("/configurator/u cfg-b@b-1"),
	};
	EXPECT_EQ(Run.Calls, Expected);
	EXPECT_EQ(Run.Released, 11);
	EXPECT_TRUE(Run.bRequestingUntilLastReply);
	EXPECT_EQ(Run.FinalState, EProjectManagerState::EPMS_Ready);
	// The total grows as replies start new requests: only the project request is known at first,
	// hence 0/1, and all eleven are counted by the end.
	EXPECT_EQ(Recorder->Count(TEXT("progress 0/1")), 1);
	EXPECT_EQ(Recorder->Count(TEXT("progress 11/11")), 1);
	EXPECT_EQ(Recorder->Count(TEXT("native state OnRequest")), 1);
	EXPECT_EQ(Run.Tree,
		TEXT("ug-a 'Building A' units: a-1=1 a-2=3 company:co-a configurators: Kitchen A rooms: cfg-a<-cfg-a[1] target:a-2\n")
		TEXT("ug-b 'Building B' units: b-1=2 company:co-b configurators: Kitchen B rooms: cfg-b<-cfg-b[1] target:b-1\n"));
}

TEST_F(QuorvaneProjectCascade, EveryReplyOrderLoadsTheSameTreeAndCompletesOnce)
{
	FString FirstTree;
	for (const FScriptedProjectService::EOrder Order : {FScriptedProjectService::EOrder::Oldest, FScriptedProjectService::EOrder::Newest, FScriptedProjectService::EOrder::Shuffled})
	{
		SCOPED_TRACE(static_cast<int32>(Order));
		// A fresh manager per order, so that each tree is loaded from nothing.
		Manager->RemoveFromRoot();
		Manager = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
		Manager->AddToRoot();
		ASSERT_TRUE(Manager->CreateProjectFromSettings());
		// Drops the events of the previous order; otherwise the counts of 1 below would add up
		// across iterations.
		Recorder->Events.Reset();
		Recorder->Attach(Manager);

		FScriptedProjectService Service;
		const FCascadeRun Run = RunCascade(Service, Order);
		EXPECT_EQ(Run.Released, 11);
		EXPECT_TRUE(Run.bRequestingUntilLastReply);
		EXPECT_EQ(Run.ReadyEvents, 1);
		EXPECT_EQ(Run.CompletionEvents, 1);
		EXPECT_EQ(Run.FinalState, EProjectManagerState::EPMS_Ready);
		// The first order supplies the reference, so its own comparison is trivially true; the
		// later orders are the ones really tested.
		if (FirstTree.IsEmpty())
		{
			FirstTree = Run.Tree;
		}
		EXPECT_EQ(Run.Tree, FirstTree);
	}
}

TEST_F(QuorvaneProjectCascade, ASecondFullRequestAsksNoCompanyAgain)
{
	FScriptedProjectService Service;
	RunCascade(Service, FScriptedProjectService::EOrder::Oldest);
	// Forgets the first run's requests, so that Calls holds only those of the second.
	Service.Transport->ClearRecordedRequests();
	Recorder->Events.Reset();

	const FCascadeRun Run = RunCascade(Service, FScriptedProjectService::EOrder::Newest);
	// 11 requests less the 2 company requests.
	EXPECT_EQ(Run.Released, 9);
	EXPECT_FALSE(Run.Calls.ContainsByPredicate([](const FString& Call) { return Call.StartsWith(TEXT("/company/")); }));
	EXPECT_EQ(Run.ReadyEvents, 1);
	// Still two buildings, not four: loading again must not append duplicates.
	EXPECT_EQ(Project()->GetUnitGroupWrapperCollection().Num(), 2);
}

TEST_F(QuorvaneProjectCascade, EveryFailureStillEndsInExactlyOneReadyState)
{
	struct FFailureCase
	{
		const char* Name;
		FString Route;
		FString Keycode;
		FScriptedHttpResponse Reply;
		// Counts every request sent, including the one that fails. A failed project reply leaves
		// just 1, while unit and single configurator replies start nothing further, so failing
		// them still gives 11.
		int32 ExpectedRequests;
	};
	const FFailureCase Cases[] = {
		{"project error", TEXT("/project"), TEXT(""), FScriptedProjectService::ErrorEnvelope(500), 1},
		// The failed unit group asks for no units and no configurators: 11 - 3.
		{"unit-group error", TEXT("/unitgroup/"), TEXT("ug-a"), FScriptedProjectService::ErrorEnvelope(404), 8},
		// A list reply without a handler requests no configurator: 11 - 1.
		{"configurator list without a handler", TEXT("/configurator/ug"), TEXT("ug-a"), FScriptedHttpResponse::Failure(), 10},
		{"connection failure", TEXT("/unit/"), TEXT(""), FScriptedHttpResponse::Failure(EHttpFailureReason::ConnectionError), 11},
		{"configurator error", TEXT("/configurator/u"), TEXT(""), FScriptedProjectService::ErrorEnvelope(500), 11},
	};
	for (const FFailureCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Manager->RemoveFromRoot();
		Manager = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
		Manager->AddToRoot();
		ASSERT_TRUE(Manager->CreateProjectFromSettings());
		Recorder->Events.Reset();
		Recorder->Attach(Manager);

		FScriptedProjectService Service;
		Service.SetFault(Case.Route, Case.Keycode, Case.Reply);
		// Shuffling keeps the expected result from depending on the failed reply arriving first or
		// last.
		const FCascadeRun Run = RunCascade(Service, FScriptedProjectService::EOrder::Shuffled);
		EXPECT_EQ(Run.Released, Case.ExpectedRequests);
		EXPECT_TRUE(Run.bRequestingUntilLastReply);
		EXPECT_EQ(Run.ReadyEvents, 1);
		EXPECT_EQ(Run.CompletionEvents, 1);
		EXPECT_EQ(Run.FinalState, EProjectManagerState::EPMS_Ready);
	}
}

TEST_F(QuorvaneProjectCascade, ARequestRefusedForAMissingCredentialEndsReadyWithoutSending)
{
	struct FRefusalCase
	{
		const char* Name;
		TFunction<void()> RemoveCredential;
	};
	const FRefusalCase Cases[] = {
		{"missing session token", []()
		 {
			 UQuorvaneSDKEngineSubsystem::Get()->RegisterUserObjectByContext(TEXT("UserWithoutToken"), false, nullptr, true);
			 UQuorvaneSDKEngineSubsystem::Get()->SetCurrentUserObjectContext(TEXT("UserWithoutToken"));
		 }},
		{"missing API key", []() { GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey.Empty(); }},
	};
	for (const FRefusalCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FScriptedProjectService Service;
		Case.RemoveCredential();
		Recorder->Events.Reset();
		// No replies are released afterwards: with nothing sent, the call itself has to reach
		// Ready and raise the completion event before it returns.
		Manager->RequestAllProjectInformation();

		EXPECT_EQ(Service.GetCalls().Num(), 0);
		EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_Ready);
		EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 1);
		EXPECT_EQ(Recorder->Count(TEXT("bp update CompletedWorkers Once")), 1);
	}
}

TEST_F(QuorvaneProjectCascade, RefusalsInsideTheCascadeStillLetItComplete)
{
	FScriptedProjectService Service;
	Manager->RequestAllProjectInformation();
	// Releases just the project reply, which leaves the two unit group and two company requests
	// waiting.
	Service.ReleaseOne(Engine, FScriptedProjectService::EOrder::Oldest);
	// The project reply has started the unit groups; every later send is refused.
	GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey.Empty();
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);

	// 1 project + 4 already sent = 5. The unit and configurator list requests that the building
	// replies would start are refused, and each refusal must still count as finished, or the
	// manager would never become Ready.
	EXPECT_EQ(Service.GetCalls().Num(), 5);
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_Ready);
	EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 1);
}

class QuorvaneProjectCascadeOnLocalService : public FSDKServiceFixture
{
};

TEST_F(QuorvaneProjectCascadeOnLocalService, TheSampleProjectLoadsBothBuildingsTheirHomesCompaniesAndConfigurators)
{
	OpenSession();
	UQuorvaneProjectRequestManager* Manager = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
	// The garbage collector does not see local raw pointers, and the engine is ticked below, so
	// both objects are rooted for the length of the test.
	Manager->AddToRoot();
	UProjectManagerRecorder* Recorder = NewObject<UProjectManagerRecorder>(GetTransientPackage());
	Recorder->AddToRoot();
	Recorder->Attach(Manager);
	ASSERT_TRUE(Manager->CreateProjectFromSettings());
	// Leaves out anything sent while opening the session and creating the project, so that the
	// count of 11 covers the load alone.
	Service->ClearRequests();

	Manager->RequestAllProjectInformation();
	// Replies arrive while the engine ticks, so the test waits for Ready and stops if it never
	// comes, rather than inspecting a half-loaded tree.
	ASSERT_TRUE(HostTest::TickUntil(Engine, [Manager]() { return Manager->GetStateProcess() == EProjectManagerState::EPMS_Ready; }));

	// The project, then per building its record, company, homes and configurator list, and building A's two configurators.
	EXPECT_EQ(Service->Requests().size(), 11u);
	EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 1);
	const TArray<UUnitGroupWrapper*> UnitGroups = Manager->GetProjectWrapper()->GetUnitGroupWrapperCollection();
	ASSERT_EQ(UnitGroups.Num(), 2);
	int32 Homes = 0;
	for (const UUnitGroupWrapper* UnitGroup : UnitGroups)
	{
		Homes += UnitGroup->GetUnitListData().Num();
	}
	// The sum over both buildings.
	EXPECT_EQ(Homes, 58);
	const UConfiguratorWrapper* Configurators = UnitGroups[0]->GetConfiguratorWrapper();
	EXPECT_EQ(Configurators->GetConfigtorUnitGroupCollection().Num(), 2);
	EXPECT_EQ(Configurators->GetConfigtorUnitCollection().Num(), 2);
	// The second building's configurator list is requested too, but comes back without entries, so
	// no single configurator is requested for it.
	EXPECT_TRUE(UnitGroups[1]->GetConfiguratorWrapper()->GetConfigtorUnitGroupCollection().IsEmpty());

	// Selects the building whose company the next call returns.
	Manager->GetProjectWrapper()->SetUnitGroupTarget(TEXT("UG-TILOS-B"));
	FCompanyData Company;
	ASSERT_TRUE(Manager->GetCompanyData(Company));
	EXPECT_EQ(Company.keycode, TEXT("cmp-almendral"));

	Recorder->RemoveFromRoot();
	Manager->RemoveFromRoot();
}
