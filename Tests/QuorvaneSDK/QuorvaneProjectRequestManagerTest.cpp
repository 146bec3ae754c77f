/*
 * Drives the project request manager through a fixture whose Recorder logs each announcement as a
 * line of text, so most tests compare whole event sequences and not just end states. Base wrappers
 * stand in for real requests: AddProcess and RemoveProcess raise and lower a count kept under a
 * key, and the manager turns ready once no key has open work. Tests that need replies create a
 * scripted service first, let requests queue up in it, then release them. The rest check look-ups,
 * target selection and the notification pushed when no API key is set.
 */
#include "Logging/HostEngineLog.h"
#include "ProjectTreeFixture.h"
#include "QuorvaneCommon/ProjectData/Wrappers/BaseWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/CompanyWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/QuorvaneProjectWrappers.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationManager.h"
#include "ScriptedProjectService.h"

#include <gtest/gtest.h>

namespace
{
	/** A wrapper that reports processes to the manager under a chosen key, without sending anything. */
	UBaseWrapper* MakeCounter(UQuorvaneProjectRequestManager* Manager, UObject* Key)
	{
		// The tests hold the wrapper only through a raw pointer, which the garbage collector does
		// not see. Rooting it keeps it alive, so each test has to call RemoveFromRoot at its end.
		UBaseWrapper* Wrapper = NewObject<UBaseWrapper>(GetTransientPackage());
		Wrapper->ProjectRequestManager = Manager;
		// The key decides which count the wrapper's processes go to. Wrappers given the same key
		// share one count, and wrappers with different keys are counted apart.
		Wrapper->SetCascadeProcess(Key);
		Wrapper->AddToRoot();
		return Wrapper;
	}

	TArray<FString> Lines(std::initializer_list<const TCHAR*> Items)
	{
		TArray<FString> Result;
		for (const TCHAR* Item : Items)
		{
			Result.Add(Item);
		}
		return Result;
	}
}

class QuorvaneProjectRequestManager : public FProjectTreeFixture
{
};

TEST_F(QuorvaneProjectRequestManager, OneCascadeAnnouncesItsStartOnceAndItsEndInOrder)
{
	UBaseWrapper* Counter = MakeCounter(Manager, Project());
	// Three adds under one key raise only the total: 0/1, 0/2, 0/3. The state is announced with
	// the first add alone, because the manager is already on request for the other two.
	Counter->AddProcess();
	Counter->AddProcess();
	Counter->AddProcess();
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_OnRequest);
	Counter->RemoveProcess();
	Counter->RemoveProcess();
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_OnRequest);
	Counter->RemoveProcess();
	// A key without an entry changes nothing.
	Counter->RemoveProcess();

	// The whole list is compared, so order matters: the state turns before the first progress
	// line, and the last progress line comes before Ready. The fourth RemoveProcess would show up
	// here as an extra line if it were counted.
	EXPECT_EQ(Recorder->Events, Lines({
		TEXT("native state OnRequest"), TEXT("bp state OnRequest"), TEXT("progress 0/1"), TEXT("progress 0/2"), TEXT("progress 0/3"),
		TEXT("progress 1/3"), TEXT("progress 2/3"), TEXT("progress 3/3"), TEXT("native state Ready"), TEXT("bp state Ready"), TEXT("bp update CompletedWorkers Once"), TEXT("native update CompletedWorkers Once"),
	}));
	Counter->RemoveFromRoot();
}

TEST_F(QuorvaneProjectRequestManager, TwoCascadesCountApartAndTurnReadyWhenBothHaveFinished)
{
	UObject* KeyA = NewObject<UQuorvaneProjectWrappers>(GetTransientPackage());
	UObject* KeyB = NewObject<UQuorvaneProjectWrappers>(GetTransientPackage());
	UBaseWrapper* A = MakeCounter(Manager, KeyA);
	UBaseWrapper* B = MakeCounter(Manager, KeyB);
	// B's first process is reported as 0/1 although A already has one open, which shows that
	// totals are not added up across keys. A then goes on to 0/2.
	A->AddProcess();
	B->AddProcess();
	A->AddProcess();
	A->RemoveProcess();
	A->RemoveProcess();
	// A has reached 2/2 here, but B's single process is still open under its own key, so the
	// manager must not turn ready yet.
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_OnRequest);
	B->RemoveProcess();

	EXPECT_EQ(Recorder->Events, Lines({
		TEXT("native state OnRequest"), TEXT("bp state OnRequest"), TEXT("progress 0/1"), TEXT("progress 0/1"), TEXT("progress 0/2"),
		TEXT("progress 1/2"), TEXT("progress 2/2"),
		TEXT("progress 1/1"), TEXT("native state Ready"), TEXT("bp state Ready"), TEXT("bp update CompletedWorkers Once"), TEXT("native update CompletedWorkers Once"),
	}));
	A->RemoveFromRoot();
	B->RemoveFromRoot();
}

TEST_F(QuorvaneProjectRequestManager, ClearDataAnnouncesTheStateOnceAndTheClearEachTime)
{
	UBaseWrapper* Counter = MakeCounter(Manager, Project());
	Counter->AddProcess();
	Counter->RemoveProcess();
	Recorder->Events.Reset();

	// The second clear finds the manager already in UnInit, so it adds no state lines, only
	// another "bp clear".
	Manager->ClearData();
	Manager->ClearData();
	EXPECT_EQ(Recorder->Events, Lines({TEXT("native state UnInit"), TEXT("bp state UnInit"), TEXT("bp clear"), TEXT("bp clear")}));
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_UnInit);

	// Counts survive a clear: a request still in flight brings the manager back to ready.
	Counter->AddProcess();
	// This clear happens with one process open. The state drops to UnInit, yet the count stays at
	// 0/1, so the removal below still completes it and turns the manager ready.
	Manager->ClearData();
	Recorder->Events.Reset();
	Counter->RemoveProcess();
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_Ready);
	EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 1);
	Counter->RemoveFromRoot();
}

TEST_F(QuorvaneProjectRequestManager, WaitingForReadyRunsTheCallbackAtEveryLaterTurnToReady)
{
	UBaseWrapper* Counter = MakeCounter(Manager, Project());
	FOnReadyDelegate OnReady;
	OnReady.BindDynamic(Recorder, &UProjectManagerRecorder::OnReady);

	Counter->AddProcess();
	// False means not ready yet; the callback is kept for later. Once the manager is ready the
	// same call returns true and does not run the callback itself, as the empty event list further
	// down shows.
	EXPECT_FALSE(Manager->CheckProjectManagerStateOrWait(OnReady));
	// An unbound callback may be passed.
	EXPECT_FALSE(Manager->CheckProjectManagerStateOrWait(FOnReadyDelegate()));
	Recorder->Events.Reset();
	Counter->RemoveProcess();
	// The waiting callback runs between the native and the Blueprint state announcements, so it
	// already sees the manager as ready while Blueprint listeners have not been told.
	EXPECT_EQ(Recorder->Events, Lines({
		TEXT("progress 1/1"), TEXT("native state Ready"), TEXT("ready callback"), TEXT("bp state Ready"), TEXT("bp update CompletedWorkers Once"), TEXT("native update CompletedWorkers Once"),
	}));

	Recorder->Events.Reset();
	EXPECT_TRUE(Manager->CheckProjectManagerStateOrWait(OnReady));
	EXPECT_TRUE(Recorder->Events.IsEmpty());

	// Nothing is registered again before this second cycle, yet the callback runs once more: a
	// registration lasts beyond the first turn to ready, and passing it again while ready did not
	// double it.
	Counter->AddProcess();
	Counter->RemoveProcess();
	EXPECT_EQ(Recorder->Count(TEXT("ready callback")), 1);
	Counter->RemoveFromRoot();
}

TEST_F(QuorvaneProjectRequestManager, SelectingAUnitGroupAnnouncesInCachedModeAndRequestsAgainInDynamicMode)
{
	FScriptedProjectService Service;
	Project()->AddUnitGroup(UUnitGroupWrapper::CreateUnitGroupWrapper(FUnitGroupData{.keycode = TEXT("ug-a")}, Manager));

	// The stored keycode is lower case, so this also checks that matching ignores case. In the
	// starting mode a selection is only announced, and no request goes out.
	Manager->SetSelectedUnitGroup(TEXT("UG-A"));
	EXPECT_EQ(Recorder->Events, Lines({TEXT("bp update UnitGroup Once"), TEXT("native update UnitGroup Once")}));
	EXPECT_EQ(Service.GetCalls().Num(), 0);

	Recorder->Events.Reset();
	Manager->SetUpdateRequestType(EProjectUpdateRequestType::ERU_Dynamic);
	Manager->SetSelectedUnitGroup(TEXT("ug-a"));
	// A call text is the path, a space and then the key parts. The project call carries no key,
	// hence the trailing space.
	EXPECT_EQ(Service.GetCallTexts(), Lines({TEXT("/project ")}));
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_OnRequest);

	// Without a match in dynamic mode the target stays, so the project is requested again.
	Manager->SetSelectedUnitGroup(TEXT("nothing"));
	EXPECT_EQ(Service.GetCalls().Num(), 2);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_Ready);
}

TEST_F(QuorvaneProjectRequestManager, ReadsFindNothingBeforeDataAndTheRightRecordAfter)
{
	FUnitGroupData Data;
	FCompanyData Company;
	EXPECT_FALSE(Manager->GetCompanyData(Company));
	EXPECT_FALSE(Manager->GetUnitGroupDataTarget(Data));
	EXPECT_FALSE(Manager->GetUnitGroupDataByKeycode(TEXT("ug-a"), Data));
	FName Selected;
	EXPECT_FALSE(Manager->IsUnitGroupSelected(Selected));
	// This getter returns the record by value and has no success flag, so an empty keycode is the
	// sign that nothing was found.
	EXPECT_TRUE(Manager->GetUnitDataByKeyCode(TEXT("a-1")).keycode.IsEmpty());
	EXPECT_TRUE(Manager->IsValidProjectApikey());

	// The service is created only after the empty reads, so those are answered from the manager's
	// own state before any data is loaded.
	FScriptedProjectService Service;
	Manager->RequestAllProjectInformation();
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);

	// Without a target the company is the first unit group's.
	ASSERT_TRUE(Manager->GetCompanyData(Company));
	EXPECT_EQ(Company.keycode, TEXT("co-a"));
	ASSERT_TRUE(Manager->GetUnitGroupDataByKeycode(TEXT("UG-B"), Data));
	EXPECT_EQ(Data.displayname, TEXT("Building B"));

	Manager->SetSelectedUnitGroup(TEXT("ug-b"));
	ASSERT_TRUE(Manager->IsUnitGroupSelected(Selected));
	EXPECT_EQ(Selected, FName(TEXT("Building B")));
	ASSERT_TRUE(Manager->GetCompanyData(Company));
	EXPECT_EQ(Company.keycode, TEXT("co-b"));
	EXPECT_EQ(Manager->GetUnitDataByKeyCode(TEXT("B-1")).keycode, TEXT("b-1"));
	// Unit look-ups go through the selected unit group. With ug-b as target, a-1 is not found
	// although the full load covered ug-a as well.
	EXPECT_TRUE(Manager->GetUnitDataByKeyCode(TEXT("a-1")).keycode.IsEmpty());
}

TEST_F(QuorvaneProjectRequestManager, EntryPointsWithoutATargetSendNothingAndTheUnitTargetWarnsAtTheMissingLink)
{
	FScriptedProjectService Service;
	// With no unit group selected there is nothing to build a request from, so these three calls
	// return without sending and without needing a guard in the caller.
	Manager->RequestConfiguratorFromUnitGroupSelected();
	Manager->RequestConfiguratorUnit();
	Manager->RequestUnitsFromUnitGroupSelected();
	EXPECT_EQ(Service.GetCalls().Num(), 0);

	FLogCapture Log;
	Manager->SetConfiguratorUnitTargetByKeycode(TEXT("a-1"));
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvaneSDK: Warning: QuorvaneProjectRequestManager: UnitGroupWrapper is null to SetConfiguratorUnitTargetByKeycode")));

	Manager->SetUpdateRequestType(EProjectUpdateRequestType::ERU_Dynamic);
	Recorder->Events.Reset();
	// Even in dynamic mode, selecting units without a target group is still announced to both
	// kinds of listener.
	Manager->SetSelectedUnits({TEXT("a-1")});
	EXPECT_EQ(Recorder->Events, Lines({TEXT("bp update Unit Once"), TEXT("native update Unit Once")}));
}

TEST_F(QuorvaneProjectRequestManager, AMissingApiKeyPushesTheErrorNotificationAndFillsNoProject)
{
	// This edits the settings' class default object, which is shared by the whole process and not
	// owned by this test. The fresh manager below reads the emptied key.
	GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey.Empty();
	UQuorvaneProjectRequestManager* Fresh = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
	EXPECT_FALSE(Fresh->CreateProjectFromSettings());
	const TArray<FNotificationItem> Notifications = UQuorvaneSDKEngineSubsystem::Get()->GetNotificationManager()->GetNotificationList();
	// The notification list belongs to the engine subsystem and may hold other items, so the
	// expected one is searched for by its title and not by position.
	const FNotificationItem* Pushed = Notifications.FindByPredicate([](const FNotificationItem& Item) { return Item.Main.ToString() == TEXT("No Apikey found for Select a UserProjects"); });
	ASSERT_NE(Pushed, nullptr);
	EXPECT_EQ(Pushed->Description.ToString(), TEXT("No ApiKey valid on settings. No project is selected for request. Make sure to setup any project before do requests."));
	EXPECT_EQ(Pushed->Type, ENotificationType::ENT_Error);
	EXPECT_FALSE(Fresh->IsValidProjectApikey());
	// The failed call still leaves a project wrapper linked back to its manager, so code that
	// follows the pointer does not meet null.
	ASSERT_NE(Fresh->GetProjectWrapper(), nullptr);
	EXPECT_EQ(Fresh->GetProjectWrapper()->ProjectRequestManager, Fresh);
}
