/*
 * Tests periodic refreshing of project data at three levels: a wrapper that requests its own data
 * again on a timer, a worker that runs a pass of requests over a project, and a recursive object
 * that holds a worker and triggers passes at an interval. Requests go to a scripted service that
 * records calls and holds replies until the test releases them, so a pass can be kept in flight on
 * purpose. Time moves through Engine.RunFor, and the recorded calls show whether a timer fired.
 * Many run lengths sit just past or just short of an interval, so changing one means working out
 * the expected counts again.
 */
#include "ProjectTreeFixture.h"
#include "QuorvaneCommon/ProjectData/Workers/QuorvaneProjectRequestRecursive.h"
#include "QuorvaneCommon/ProjectData/Workers/QuorvaneProjectWorkerRequest.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitWrapper.h"
#include "ScriptedProjectService.h"

#include <gtest/gtest.h>

class QuorvaneBackgroundWorkers : public FProjectTreeFixture
{
protected:
	UUnitGroupWrapper* MakeUnitGroup(const TCHAR* Keycode)
	{
		FUnitGroupData Data;
		Data.keycode = Keycode;
		UUnitGroupWrapper* Wrapper = UUnitGroupWrapper::CreateUnitGroupWrapper(Data, Manager);
		// Membership in the project keeps the wrapper reachable, so garbage collection spares it.
		// The test with a destroyed wrapper depends on this.
		Project()->AddUnitGroup(Wrapper);
		return Wrapper;
	}

	/** Loads the scripted project into the manager's tree. */
	void LoadProject(FScriptedProjectService& Service)
	{
		Manager->RequestAllProjectInformation();
		Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
		// The load's own requests and events are wiped once its replies are in, so that call
		// counts start from zero and Recorder holds only what happens afterwards.
		Service.Transport->ClearRecordedRequests();
		Recorder->Events.Reset();
	}
};

TEST_F(QuorvaneBackgroundWorkers, AWrapperRefreshesOnItsIntervalUntilStopped)
{
	FScriptedProjectService Service;
	UUnitGroupWrapper* Group = MakeUnitGroup(TEXT("ug-a"));

	Group->StartWrapperToBackgroundUpdate(2.0f);
	// At 1.9 s the 2 s timer has not fired yet. The next 0.2 s brings the clock to 2.1 s, just
	// past the first firing.
	Engine.RunFor(1.9f);
	EXPECT_EQ(Service.GetCalls().Num(), 0);
	Engine.RunFor(0.2f);
	// The unit group and, while none is stored, its company.
	EXPECT_EQ(Service.GetCallTexts(), TArray<FString>({TEXT("/unitgroup/ ug-a"), TEXT("/company/ ug-a")}));

	// Started again while running: neither a second timer nor a restart.
	Group->StartWrapperToBackgroundUpdate(0.5f);
	// The clock goes from 2.1 s to 4.1 s, so the original timer fires once more, at 4.0 s. Replies
	// are still held, so no company is stored and the firing makes two calls again: 2 + 2 = 4. A
	// 0.5 s timer would have fired several times in this span.
	Engine.RunFor(2.0f);
	EXPECT_EQ(Service.GetCalls().Num(), 4);

	Group->StopWrapperToBackgroundUpdate();
	Engine.RunFor(5.0f);
	EXPECT_EQ(Service.GetCalls().Num(), 4);

	// Stopping took it out of the manager's set, so it can start anew.
	Group->StartWrapperToBackgroundUpdate(1.0f);
	// One firing of the new 1 s timer adds two calls, which makes six. Clearing through the
	// manager must then silence it just as stopping the wrapper did.
	Engine.RunFor(1.05f);
	EXPECT_EQ(Service.GetCalls().Num(), 6);
	Manager->ClearAllBackgroundProcess();
	Engine.RunFor(3.0f);
	EXPECT_EQ(Service.GetCalls().Num(), 6);
	// The replies held since the start are delivered only now, and the manager must be back in its
	// ready state once they have been handled.
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_Ready);
}

TEST_F(QuorvaneBackgroundWorkers, AUnitWrapperHasNoManagerAndNeverStarts)
{
	FScriptedProjectService Service;
	UUnitGroupWrapper* Group = MakeUnitGroup(TEXT("ug-a"));
	FUnitData Unit;
	Unit.keycode = TEXT("a-1");
	Group->UpdateUnitWrappersByDataList({Unit});
	UUnitWrapper* UnitWrapper = Group->GetUnitWrappers()[0];

	// Starting must be a quiet no-op here: no timer is set, and three whole intervals pass without
	// a request.
	UnitWrapper->StartWrapperToBackgroundUpdate(1.0f);
	EXPECT_FALSE(UnitWrapper->IsBackgroundTimerSet());
	Engine.RunFor(3.0f);
	EXPECT_EQ(Service.GetCalls().Num(), 0);
}

TEST_F(QuorvaneBackgroundWorkers, ADestroyedWrapperLeavesTheSetAndItsTimerStops)
{
	FScriptedProjectService Service;
	FUnitGroupData Data;
	Data.keycode = TEXT("ug-gone");
	// Created directly and not added to the project, so the test holds it only through a weak
	// pointer. Kept goes through MakeUnitGroup and therefore stays in the project.
	TWeakObjectPtr<UUnitGroupWrapper> Doomed(UUnitGroupWrapper::CreateUnitGroupWrapper(Data, Manager));
	UUnitGroupWrapper* Kept = MakeUnitGroup(TEXT("ug-a"));
	Doomed->StartWrapperToBackgroundUpdate(1.0f);
	Kept->StartWrapperToBackgroundUpdate(1.0f);

	// Both wrappers are already running at this point, so the collection also proves that a
	// started background update does not keep its wrapper alive.
	CollectGarbage();
	ASSERT_FALSE(Doomed.IsValid());
	Engine.RunFor(1.05f);
	EXPECT_EQ(Service.GetCallTexts(), TArray<FString>({TEXT("/unitgroup/ ug-a"), TEXT("/company/ ug-a")}));

	// The manager's set once held the collected wrapper, so clearing has to work after one of its
	// members is gone. The count stays at the two calls from the single firing of ug-a.
	Manager->ClearAllBackgroundProcess();
	Engine.RunFor(3.0f);
	EXPECT_EQ(Service.GetCalls().Num(), 2);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
}

class QuorvaneBackgroundWorkersWithoutGameWorld : public QuorvaneBackgroundWorkers
{
protected:
	void ConfigureEngine(FHostEngineParams& InOutParams) override
	{
		// The base settings are applied first, so the missing game world is the only difference
		// from the other tests.
		QuorvaneBackgroundWorkers::ConfigureEngine(InOutParams);
		InOutParams.bCreateGameWorld = false;
	}
};

TEST_F(QuorvaneBackgroundWorkersWithoutGameWorld, NothingStartsWithoutAGameWorld)
{
	FScriptedProjectService Service;
	UUnitGroupWrapper* Group = MakeUnitGroup(TEXT("ug-a"));
	Group->StartWrapperToBackgroundUpdate(1.0f);
	EXPECT_FALSE(Group->IsBackgroundTimerSet());
	// Still outside the set: stopping and clearing have nothing to do.
	Group->StopWrapperToBackgroundUpdate();
	Manager->ClearAllBackgroundProcess();

	UQuorvaneProjectRequestRecursive* Recursive = NewObject<UQuorvaneProjectRequestRecursive>(GetTransientPackage());
	Recursive->CreateRequestRecursive(1.0f, EProjectWorkerRequestType::EPWRT_Unit);
	EXPECT_EQ(Recursive->GetRecursiveWorkerRequest(), nullptr);
	// The refused start leaves the object untouched: EPWRT_Unit was asked for, yet RequestType
	// still reads EPWRT_All, and no worker was made.
	EXPECT_EQ(Recursive->RequestType, EProjectWorkerRequestType::EPWRT_All);
	EXPECT_EQ(Service.GetCalls().Num(), 0);
}

TEST_F(QuorvaneBackgroundWorkers, AFullWorkerPassCountsItsOwnRequestsAndReleasesItself)
{
	// The script has three configurators, but cfg-empty lists no homes and so leads to no request
	// for configurator units. It makes the final total 7 and not 8.
	FScriptedProjectService Service({
		{"ug-a", "Building A", {{"a-1", 1}}, "co-a", {{"cfg-a", "Kitchen A", {"a-1"}}, {"cfg-empty", "No homes", {}}}},
		{"ug-b", "Building B", {{"b-1", 2}}, "co-b", {{"cfg-b", "Kitchen B", {"b-1"}}}},
	});
	UQuorvaneProjectWorkerRequest* Worker = NewObject<UQuorvaneProjectWorkerRequest>(GetTransientPackage());
	// A new worker is already in the root set, so it survives without an outside reference while
	// its requests are in flight. It must leave the root set when the pass ends, or it would never
	// be collected.
	EXPECT_TRUE(Worker->IsRooted());
	TArray<FString> Progress;
	int32 Completions = 0;
	Worker->OnWorkerProgress.BindLambda([&Progress](int32 Finished, int32 Started) { Progress.Add(FString::Printf(TEXT("%d/%d"), Finished, Started)); });
	Worker->OnWorkerCompleted.BindLambda([&Completions](UQuorvaneProjectWorkerRequest*) { ++Completions; });

	Worker->StartWorker(Project(), EProjectWorkerRequestType::EPWRT_All);
	Service.ReleaseOne(Engine, FScriptedProjectService::EOrder::Oldest);
	// The reply to the project request starts a configurator list and a unit list for each of the
	// two unit groups: 1 + 2 × 2 = 5.
	EXPECT_EQ(Worker->GetStartedProcesses(), 5);
	EXPECT_EQ(Service.GetCallTexts(), TArray<FString>({TEXT("/project "), TEXT("/configurator/ug ug-a"), TEXT("/unit/ ug-a"), TEXT("/configurator/ug ug-b"), TEXT("/unit/ ug-b")}));

	// Shuffled replies make sure that the totals and the finished tree do not depend on which unit
	// group answers first.
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Shuffled);
	// One more per configurator with homes.
	EXPECT_EQ(Worker->GetStartedProcesses(), 7);
	EXPECT_EQ(Worker->GetFinishedProcesses(), 7);
	EXPECT_EQ(Progress.Last(), TEXT("7/7"));
	EXPECT_EQ(Completions, 1);
	EXPECT_FALSE(Worker->IsRooted());
	EXPECT_FALSE(Worker->IsProcessingWorker());

	// The worker filled the tree without the manager hearing of it.
	EXPECT_TRUE(Recorder->Events.IsEmpty());
	const TArray<UUnitGroupWrapper*> UnitGroups = Project()->GetUnitGroupWrapperCollection();
	ASSERT_EQ(UnitGroups.Num(), 2);
	EXPECT_EQ(UnitGroups[0]->GetUnitListData().Num(), 1);
	EXPECT_EQ(UnitGroups[0]->GetConfiguratorWrapper()->GetConfigtorUnitCollection().Num(), 1);
	EXPECT_EQ(UnitGroups[1]->GetConfiguratorWrapper()->GetConfigtorUnitCollection().Num(), 1);
}

TEST_F(QuorvaneBackgroundWorkers, AWorkerPassKeepsOneWrapperPerUnitGroupWhenItsHomesChanged)
{
	FScriptedProjectService Service;
	LoadProject(Service);
	// Now the service's data for the first unit group differs from the tree that LoadProject
	// built. The pass has to update the existing wrapper; adding a second one for the changed
	// group would leave three unit groups where two are expected.
	Service.UnitGroups[0].Units.push_back({"a-3", 1});

	UQuorvaneProjectWorkerRequest* Worker = NewObject<UQuorvaneProjectWorkerRequest>(GetTransientPackage());
	Worker->StartWorker(Project(), EProjectWorkerRequestType::EPWRT_All);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);

	const TArray<UUnitGroupWrapper*> UnitGroups = Project()->GetUnitGroupWrapperCollection();
	ASSERT_EQ(UnitGroups.Num(), 2);
	EXPECT_EQ(UnitGroups[0]->GetUnitListData().Num(), 3);
}

TEST_F(QuorvaneBackgroundWorkers, WorkerTypesStartTheirRequestsAndThoseNeedingATargetDoNothingWithoutOne)
{
	// One row of the table. ExpectedCalls holds the calls made by the time StartWorker returns,
	// and its length must equal the worker's count of started requests.
	struct FTypeCase
	{
		const char* Name;
		EProjectWorkerRequestType Type;
		bool bWithTarget;
		TArray<FString> ExpectedCalls;
	};
	// The last three types walk the project's unit groups and need no target. EPWRT_AllUnits asks
	// for configurator lists, not unit lists, so it expects the same calls as
	// EPWRT_AllConfigurator.
	const FTypeCase Cases[] = {
		{"unit group, no target", EProjectWorkerRequestType::EPWRT_UnitGroup, false, {}},
		{"unit, no target", EProjectWorkerRequestType::EPWRT_Unit, false, {}},
		{"configurators, no target", EProjectWorkerRequestType::EPWRT_Configurators, false, {}},
		{"configurator unit, no target", EProjectWorkerRequestType::EPWRT_ConfiguratorUnit, false, {}},
		{"unit group", EProjectWorkerRequestType::EPWRT_UnitGroup, true, {TEXT("/unitgroup/ ug-b")}},
		{"unit", EProjectWorkerRequestType::EPWRT_Unit, true, {TEXT("/unit/ ug-b")}},
		{"configurators", EProjectWorkerRequestType::EPWRT_Configurators, true, {TEXT("/configurator/ug ug-b")}},
		{"configurator unit", EProjectWorkerRequestType::EPWRT_ConfiguratorUnit, true, {TEXT("/configurator/u cfg-b@b-1")}},
		{"every unit group's units", EProjectWorkerRequestType::EPWRT_AllUnitGroup, false, {TEXT("/unit/ ug-a"), TEXT("/unit/ ug-b")}},
		{"every configurator list", EProjectWorkerRequestType::EPWRT_AllUnits, false, {TEXT("/configurator/ug ug-a"), TEXT("/configurator/ug ug-b")}},
		{"every configurator list again", EProjectWorkerRequestType::EPWRT_AllConfigurator, false, {TEXT("/configurator/ug ug-a"), TEXT("/configurator/ug ug-b")}},
	};
	FScriptedProjectService Service;
	LoadProject(Service);
	UUnitGroupWrapper* Target = Project()->GetUnitGroupWrapperCollection()[1];
	// The configurator unit case expects cfg-b@b-1, so a configurator must be chosen inside the
	// target as well. The choice is made once, on the wrapper object that is later added to each
	// case's project.
	Target->GetConfiguratorWrapper()->SetConfiguratorUnitGroupTargetByName(TEXT("Kitchen B"));

	for (const FTypeCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The target cannot be unset through the wrapper, so each case gets a project of its own.
		UProjectWrapper* CaseProject = NewObject<UProjectWrapper>(GetTransientPackage());
		for (UUnitGroupWrapper* UnitGroup : Project()->GetUnitGroupWrapperCollection())
		{
			CaseProject->AddUnitGroup(UnitGroup);
		}
		if (Case.bWithTarget)
		{
			CaseProject->SetUnitGroupTarget(Target);
		}
		Service.Transport->ClearRecordedRequests();
		UQuorvaneProjectWorkerRequest* Worker = NewObject<UQuorvaneProjectWorkerRequest>(GetTransientPackage());
		Worker->StartWorker(CaseProject, Case.Type);
		// Checked before any reply is released, so requests that a reply might trigger cannot blur
		// the comparison.
		EXPECT_EQ(Service.GetCallTexts(), Case.ExpectedCalls);
		EXPECT_EQ(Worker->GetStartedProcesses(), Case.ExpectedCalls.Num());
		Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
		// A case without requests may have no completion to take its worker out of the root set,
		// so this is done by hand. On a worker that has already left, the call has no effect.
		Worker->RemoveFromRoot();
	}
}

TEST_F(QuorvaneBackgroundWorkers, AKeptWorkerStartsANewPassOnItsTimerOnlyWhenIdle)
{
	FScriptedProjectService Service;
	LoadProject(Service);
	UQuorvaneProjectWorkerRequest* Worker = NewObject<UQuorvaneProjectWorkerRequest>(GetGameWorld());
	// With automatic destruction off, the worker is still rooted after its pass and has a timer
	// set for the next one. The test therefore has to unroot it at the end.
	Worker->SetDisableAutoDestroy();
	Worker->StartWorker(Project(), EProjectWorkerRequestType::EPWRT_AllUnitGroup);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	EXPECT_TRUE(Worker->IsRooted());
	EXPECT_TRUE(Worker->IsWorkerTimerSet());
	EXPECT_EQ(Service.GetCalls().Num(), 2);

	// The expected counts rest on a worker interval of about three seconds: one more pass makes
	// two unit requests, so 2 + 2 = 4.
	Engine.RunFor(3.05f);
	EXPECT_EQ(Service.GetCalls().Num(), 4);
	// Replies held: the next tick finds the pass running and starts nothing.
	Engine.RunFor(3.05f);
	EXPECT_EQ(Service.GetCalls().Num(), 4);

	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	// The held pass is finished first, so the worker is idle when it is stopped. A live timer
	// would then start a pass within the seven seconds that follow, which span two intervals.
	Worker->StopBackGroundProcess();
	EXPECT_FALSE(Worker->IsWorkerTimerSet());
	Engine.RunFor(7.0f);
	EXPECT_EQ(Service.GetCalls().Num(), 4);
	Worker->RemoveFromRoot();
}

TEST_F(QuorvaneBackgroundWorkers, ARecursiveObjectReplacesItsWorkerAndRunsIdlePassesOfItsType)
{
	FScriptedProjectService Service;
	LoadProject(Service);
	UQuorvaneProjectRequestRecursive* Recursive = NewObject<UQuorvaneProjectRequestRecursive>(GetGameWorld());
	// Rooted by hand for the length of the test, so that a collection cannot take the recursive
	// object and its timer with it.
	Recursive->AddToRoot();
	Recursive->CreateRequestRecursive(1.0f, EProjectWorkerRequestType::EPWRT_AllConfigurator);
	UQuorvaneProjectWorkerRequest* First = Recursive->GetRecursiveWorkerRequest();
	ASSERT_NE(First, nullptr);
	EXPECT_TRUE(First->IsRooted());
	EXPECT_TRUE(Recursive->IsRecursiveTimerSet());

	// Without a project the worker has nothing to refresh.
	Engine.RunFor(1.05f);
	EXPECT_EQ(Service.GetCalls().Num(), 0);

	// Starting a pass directly is what gives the worker its project. Later ticks of the recursive
	// timer then have something to refresh.
	First->StartWorker(Project(), EProjectWorkerRequestType::EPWRT_AllUnitGroup);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	EXPECT_TRUE(First->IsWorkerTimerSet());
	Service.Transport->ClearRecordedRequests();
	// One second is a full interval of the recursive timer but well short of the worker's own, so
	// the calls can be put down to the recursive tick. Configurator lists confirm it, since the
	// worker's last pass asked for units.
	Engine.RunFor(1.0f);
	// The recursive tick runs a pass of its own type.
	EXPECT_EQ(Service.GetCallTexts(), TArray<FString>({TEXT("/configurator/ug ug-a"), TEXT("/configurator/ug ug-b")}));
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);

	// Replacing the worker must retire the old one completely. If it stayed rooted it would leak,
	// and if its timer stayed set it would go on making requests beside its successor.
	Recursive->CreateRequestRecursive(2.0f, EProjectWorkerRequestType::EPWRT_All);
	EXPECT_NE(Recursive->GetRecursiveWorkerRequest(), First);
	EXPECT_FALSE(First->IsRooted());
	EXPECT_FALSE(First->IsWorkerTimerSet());
	EXPECT_EQ(Recursive->RecursiveTime, 2.0f);
	Recursive->RemoveFromRoot();
}
