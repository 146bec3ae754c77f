/*
 * Checks the wrapper tree of project, unit groups, units and configurators: how a reply is merged
 * into existing wrappers, and how requests in flight are counted in the manager. A typical test
 * builds a unit group through the fixture, starts a refresh, and lets the scripted service release
 * its held replies oldest or newest first to show whether arrival order matters. The last tests
 * destroy wrappers while their requests are open and check that the manager neither hangs nor
 * turns ready too early. Results are read from the wrappers, from the service's list of calls and
 * from the Recorder's event lines.
 */
#include "Logging/HostEngineLog.h"
#include "ProjectTreeFixture.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitWrapper.h"
#include "ScriptedProjectService.h"

#include <gtest/gtest.h>

namespace
{
	// Two units built here with the same keycode differ at most in availability, which is how the
	// tests tell a changed record from an unchanged one.
	FUnitData Unit(const TCHAR* Keycode, EAvailabilityState Availability = EAvailabilityState::EAS_Available)
	{
		FUnitData Data;
		Data.keycode = Keycode;
		Data.availability = Availability;
		return Data;
	}

	// Joins the keycodes in wrapper order with single spaces, so one string comparison checks
	// count, order and spelling together. An empty list gives an empty string.
	FString KeycodesOf(const TArray<UUnitWrapper*>& Wrappers)
	{
		FString Text;
		for (const UUnitWrapper* Wrapper : Wrappers)
		{
			Text += (Text.IsEmpty() ? TEXT("") : TEXT(" ")) + Wrapper->GetUnitData().keycode;
		}
		return Text;
	}
}

class QuorvaneProjectWrapper : public FProjectTreeFixture
{
protected:
	/** A rooted unit-group wrapper counted by the fixture's manager. */
	UUnitGroupWrapper* MakeUnitGroup(const TCHAR* Keycode, const TCHAR* DisplayName = TEXT(""))
	{
		FUnitGroupData Data;
		Data.keycode = Keycode;
		Data.displayname = DisplayName;
		// The wrapper returned is the one created here, even when the project already holds an
		// equal record and does not add it. Tests that call this in a loop with the same keycode
		// therefore work on a fresh wrapper each time.
		UUnitGroupWrapper* Wrapper = UUnitGroupWrapper::CreateUnitGroupWrapper(Data, Manager);
		Project()->AddUnitGroup(Wrapper);
		return Wrapper;
	}
};

TEST_F(QuorvaneProjectWrapper, UnitListsMatchWrappersByKeycodeIgnoringCase)
{
	struct FMatchCase
	{
		const char* Name;
		TArray<FUnitData> Before;
		TArray<FUnitData> Reply;
		const TCHAR* Expected;
		/** Whether the first wrapper kept is the same object as before. */
		bool bFirstKept;
	};
	// In the first row, wrapper "a" takes the sold record and now reads "A", "C" finds no match
	// and goes, and "B" is appended. In the third, the first "N" uses up the only matching record,
	// so the second "N" is dropped. In the fifth, "a" takes "A" and the later "a" is used up with
	// it, leaving only "b" to append. Kept wrappers stay in their old order, not in the order of
	// the reply.
	const FMatchCase Cases[] = {
		{"update a, drop C, append B", {Unit(TEXT("a")), Unit(TEXT("C"))}, {Unit(TEXT("A"), EAvailabilityState::EAS_Sold), Unit(TEXT("B"))}, TEXT("A B"), true},
		{"a repeated new keycode gets a wrapper each", {}, {Unit(TEXT("N")), Unit(TEXT("N"))}, TEXT("N N"), false},
		{"the repeat of an existing keycode is consumed", {Unit(TEXT("N")), Unit(TEXT("N"))}, {Unit(TEXT("N"), EAvailabilityState::EAS_Reserved)}, TEXT("N"), true},
		{"new ones come after the kept ones in reply order", {Unit(TEXT("z"))}, {Unit(TEXT("y")), Unit(TEXT("x")), Unit(TEXT("Z"))}, TEXT("z y x"), true},
		{"a later repeat of a taken keycode goes with it", {Unit(TEXT("a"))}, {Unit(TEXT("A"), EAvailabilityState::EAS_Sold), Unit(TEXT("b")), Unit(TEXT("a"))}, TEXT("A b"), true},
		{"an unchanged record keeps its spelling", {Unit(TEXT("a")), Unit(TEXT("b"))}, {Unit(TEXT("b")), Unit(TEXT("a"))}, TEXT("a b"), true},
		{"an empty reply drops every wrapper", {Unit(TEXT("a"))}, {}, TEXT(""), false},
	};
	for (const FMatchCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UUnitGroupWrapper* Group = MakeUnitGroup(TEXT("ug"));
		Group->UpdateUnitWrappersByDataList(Case.Before);
		// The pointers are copied before the second update so that object identity can be compared
		// afterwards. Equal keycodes alone would not show whether a wrapper was kept or rebuilt.
		const TArray<UUnitWrapper*> Before = Group->GetUnitWrappers();
		Group->UpdateUnitWrappersByDataList(Case.Reply);
		const TArray<UUnitWrapper*> After = Group->GetUnitWrappers();
		// A changed record replaces the keycode too: the wrapper of "a" now reads "A".
		EXPECT_EQ(KeycodesOf(After), Case.Expected);
		// Only rows that expect the first wrapper to survive compare pointers. In the others one
		// of the two lists is empty, so index 0 would be out of range.
		if (Case.bFirstKept)
		{
			ASSERT_FALSE(Before.IsEmpty());
			EXPECT_EQ(After[0], Before[0]);
		}
		for (const UUnitWrapper* Wrapper : After)
		{
			EXPECT_EQ(Wrapper->GetOwnerUnitGroup(), Group);
			EXPECT_EQ(Wrapper->GetProcessState(), EWrapperProcessState::EWPS_Ready);
		}
	}
}

TEST_F(QuorvaneProjectWrapper, AUnitKeepsTheRecordItsLatestChangeReplaced)
{
	UUnitGroupWrapper* Group = MakeUnitGroup(TEXT("ug"));
	Group->UpdateUnitWrappersByDataList({Unit(TEXT("u1"))});
	UUnitWrapper* Wrapper = Group->GetUnitWrappers()[0];
	// A new unit has no earlier record, so the old one is empty and counts as different from the
	// current one.
	EXPECT_TRUE(Wrapper->GetOldUnitData().keycode.IsEmpty());
	EXPECT_TRUE(Wrapper->HasDiffWithOldOne());

	// An equal record is not a change. If it were stored anyway, the old record would become a
	// copy of the current one and the difference would be lost.
	Group->UpdateUnitWrappersByDataList({Unit(TEXT("u1"))});
	EXPECT_TRUE(Wrapper->GetOldUnitData().keycode.IsEmpty());

	Group->UpdateUnitWrappersByDataList({Unit(TEXT("u1"), EAvailabilityState::EAS_Reserved)});
	// Only one step of history is kept: after Available, Reserved and Sold, the old record is
	// Reserved and Available is gone.
	Group->UpdateUnitWrappersByDataList({Unit(TEXT("u1"), EAvailabilityState::EAS_Sold)});
	EXPECT_EQ(Wrapper->GetOldUnitData().availability, EAvailabilityState::EAS_Reserved);
	EXPECT_EQ(Wrapper->GetUnitData().availability, EAvailabilityState::EAS_Sold);
	EXPECT_TRUE(Wrapper->HasDiffWithOldOne());
}

TEST_F(QuorvaneProjectWrapper, ARecordIsTakenOnlyWhenItHasAKeycodeAndDiffers)
{
	// Created from an empty record and not added to the project, so the first real record replaces
	// an empty one.
	UUnitGroupWrapper* Group = UUnitGroupWrapper::CreateUnitGroupWrapper(FUnitGroupData(), Manager);
	Group->OnUnitGroupWrapperUpdate.AddDynamic(Recorder, &UProjectManagerRecorder::OnUnitGroupUpdated);

	FUnitGroupData First;
	First.keycode = TEXT("ug");
	First.displayname = TEXT("First");
	// A record without a keycode is ignored and raises no event, which is why the event list below
	// begins with "First".
	Group->UpdateUnitGroupData(FUnitGroupData());
	Group->UpdateUnitGroupData(First);
	EXPECT_TRUE(Group->GetOldUnitGroupData().keycode.IsEmpty());
	// Offering the same record again raises no event and leaves the old record empty. Only
	// "Second" then moves "First" into the old slot.
	Group->UpdateUnitGroupData(First);

	FUnitGroupData Second = First;
	Second.displayname = TEXT("Second");
	Group->UpdateUnitGroupData(Second);
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("unit group update First"), TEXT("unit group update Second")}));
	EXPECT_EQ(Group->GetOldUnitGroupData().displayname, TEXT("First"));
	EXPECT_EQ(Group->GetUnitGroupData().displayname, TEXT("Second"));
}

TEST_F(QuorvaneProjectWrapper, TargetsSelectionsAndNamesIgnoreCase)
{
	MakeUnitGroup(TEXT("abc"), TEXT("Tower"));
	UUnitGroupWrapper* Other = MakeUnitGroup(TEXT("def"), TEXT(""));
	EXPECT_EQ(Project()->GetSelectedUnitGroupName(), NAME_None);

	Project()->SetUnitGroupTarget(TEXT("ABC"));
	EXPECT_EQ(Project()->GetSelectedUnitGroupName(), FName(TEXT("Tower")));
	// Neither an unknown keycode nor a null wrapper clears the target; Tower stays selected after
	// both calls.
	Project()->SetUnitGroupTarget(TEXT("missing"));
	// The cast picks the overload that takes a wrapper pointer, since a bare nullptr does not say
	// which one is meant.
	Project()->SetUnitGroupTarget(static_cast<UUnitGroupWrapper*>(nullptr));
	EXPECT_EQ(Project()->GetSelectedUnitGroupName(), FName(TEXT("Tower")));
	Project()->SetUnitGroupTarget(Other);
	EXPECT_EQ(Project()->GetSelectedUnitGroupName(), FName(TEXT("")));

	Other->UpdateUnitWrappersByDataList({Unit(TEXT("A1")), Unit(TEXT("A2"))});
	// The selection stores keycodes as given and does not check them against the units: "zz"
	// matches no unit but is still counted.
	Other->SetUnitSelectionByKeycodes({TEXT("a1"), TEXT("zz")});
	EXPECT_EQ(Other->GetUnitSelectionKeycodes().Num(), 2);

	// An equal record (keycode ignoring case, same homes) is offered twice: one wrapper.
	const int32 Before = Project()->GetUnitGroupWrapperCollection().Num();
	MakeUnitGroup(TEXT("ABC"));
	EXPECT_EQ(Project()->GetUnitGroupWrapperCollection().Num(), Before);
}

TEST_F(QuorvaneProjectWrapper, ARefreshAskedWhileAReplyIsAwaitedKeepsTheRunningMode)
{
	FScriptedProjectService Service;
	// Both requests are sent, but the mode is set by the first one while its reply is open. Had
	// the second switched it to CascadeFull, the replies would have asked the children too and the
	// call count would be above two.
	Project()->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_Specific, nullptr);
	Project()->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, nullptr);
	EXPECT_EQ(Project()->GetProcessMode(), EWrapperProcessRequestMode::EWPRM_Specific);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);

	// Both project replies were handled as specific refreshes: records taken, no child asked.
	EXPECT_EQ(Service.GetCalls().Num(), 2);
	EXPECT_EQ(Project()->GetUnitGroupListData().Num(), 2);
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_Ready);
}

TEST_F(QuorvaneProjectWrapper, AProjectReplyKeepsUnitGroupsItNoLongerNamesAndAFailedOneChangesNothing)
{
	FScriptedProjectService Service;
	Manager->RequestAllProjectInformation();
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	Manager->SetSelectedUnitGroup(TEXT("ug-b"));
	// A copy of the loaded records, needed because the later refresh moves them into the old
	// collection, where they are compared with this copy.
	const TArray<FUnitGroupData> Loaded = Project()->GetUnitGroupCollection();

	// The service now names one unit group fewer. The record list follows the reply and shrinks to
	// one, while the wrapper collection keeps both, so the target ug-b, which is no longer named,
	// stays usable.
	Service.UnitGroups.pop_back();
	Project()->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_Specific, nullptr);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	EXPECT_EQ(Project()->GetUnitGroupWrapperCollection().Num(), 2);
	EXPECT_EQ(Project()->GetUnitGroupCollection().Num(), 1);
	EXPECT_EQ(Project()->GetOldUnitGroupCollection().Num(), 2);
	EXPECT_TRUE(Project()->HasDiffWithOldOne());
	EXPECT_EQ(Project()->GetUnitGroupTarget()->GetUnitGroupData().keycode, TEXT("ug-b"));

	Service.SetFault(TEXT("/project"), TEXT(""), FScriptedProjectService::ErrorEnvelope(500));
	// Clearing the earlier calls makes the count below cover only the failing refresh.
	Service.Transport->ClearRecordedRequests();
	Project()->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, nullptr);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	// A single call shows that the failed reply started no child requests, although CascadeFull
	// was asked for.
	EXPECT_EQ(Service.GetCalls().Num(), 1);
	EXPECT_EQ(Project()->GetUnitGroupCollection().Num(), 1);
	// The failure must not shift the records either. If it were taken as an empty reply, the old
	// collection would hold one record instead of the two from the first load.
	EXPECT_EQ(Project()->GetOldUnitGroupCollection().Num(), 2);
	EXPECT_EQ(Project()->GetOldUnitGroupCollection()[1].keycode, Loaded[1].keycode);
}

TEST_F(QuorvaneProjectWrapper, TheConfiguratorUnitTargetEndsValidForTheLastConfiguratorThatCouldNotServeIt)
{
	struct FTargetCase
	{
		const char* Name;
		const TCHAR* TargetBefore;
		TArray<FString> ExpectedCalls;
		const TCHAR* TargetAfter;
	};
	// K1 lists an empty keycode, u1 and u2; K2 lists only u3. Without a target, K1 is asked with
	// its first non-empty unit, u1, and K2 with u3. Target u2 serves K1 as it is, but not K2,
	// which again gets u3. Target "U3" does not serve K1, so K1 gets u1 and K2 gets u3, and the
	// target ends in the spelling the list uses.
	const FTargetCase Cases[] = {
		{"no target", TEXT(""), {TEXT("/configurator/ug ug"), TEXT("/configurator/u K1@u1"), TEXT("/configurator/u K2@u3")}, TEXT("u3")},
		{"target u2 serves K1", TEXT("u2"), {TEXT("/configurator/ug ug"), TEXT("/configurator/u K1@u2"), TEXT("/configurator/u K2@u3")}, TEXT("u3")},
		{"target u3 serves K2 only", TEXT("U3"), {TEXT("/configurator/ug ug"), TEXT("/configurator/u K1@u1"), TEXT("/configurator/u K2@u3")}, TEXT("u3")},
	};
	for (const FTargetCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FScriptedProjectService Service({{"ug", "Group", {}, "co", {{"K1", "One", {"", "u1", "u2"}}, {"K2", "Two", {"u3"}}}}});
		UUnitGroupWrapper* Group = MakeUnitGroup(TEXT("ug"));
		UConfiguratorWrapper* Configurator = Group->GetConfiguratorWrapper();
		Configurator->SetUnitConfiguratorTargetByKeycode(Case.TargetBefore);
		// The Recorder lives across the rows of the loop, so without this reset the counts at the
		// end would include events from earlier rows.
		Recorder->Events.Reset();

		Configurator->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_Specific, nullptr);
		EXPECT_EQ(Configurator->GetProcessState(), EWrapperProcessState::EWPS_Processing);
		// Only the list request is held at this point. Its reply is what sends the two
		// configurator requests, so it has to be released by itself to see the state in between.
		Service.ReleaseOne(Engine, FScriptedProjectService::EOrder::Oldest);
		// The list reply is handled while both configurators are still awaited.
		EXPECT_EQ(Configurator->GetProcessState(), EWrapperProcessState::EWPS_Ready);
		EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_OnRequest);
		// The two configurator replies arrive in reverse. The target is still expected to be u3,
		// so it does not depend on which reply comes last.
		Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Newest);

		EXPECT_EQ(Service.GetCallTexts(), Case.ExpectedCalls);
		EXPECT_EQ(Configurator->GetConfiguratorUnitTarget().keycode, Case.TargetAfter);
		EXPECT_EQ(Configurator->GetConfigtorUnitCollection().Num(), 2);
		// Three processes under one key: the list and the two configurators. Each of the three
		// replies announces a Configurator update, but only the last one turns the manager ready.
		EXPECT_EQ(Recorder->Count(TEXT("progress 3/3")), 1);
		EXPECT_EQ(Recorder->Count(TEXT("bp update Configurator Once")), 3);
		EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 1);
	}
}

TEST_F(QuorvaneProjectWrapper, AnEmptyConfiguratorListIsStoredRequestsNothingAndCompletes)
{
	FScriptedProjectService Service({{"ug", "Group", {}, "co", {}}});
	UUnitGroupWrapper* Group = MakeUnitGroup(TEXT("ug"));
	Group->GetConfiguratorWrapper()->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, nullptr);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);

	// The list request is the only call. With no configurators there is nothing to follow it, so
	// the cascade has to complete on this one reply.
	EXPECT_EQ(Service.GetCalls().Num(), 1);
	EXPECT_TRUE(Group->GetConfiguratorWrapper()->GetConfigtorUnitGroupCollection().IsEmpty());
	EXPECT_EQ(Recorder->Count(TEXT("bp update Configurator Once")), 1);
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_Ready);
}

TEST_F(QuorvaneProjectWrapper, ConfiguratorNamesAndUnitTargetsFollowTheirRules)
{
	FScriptedProjectService Service({{"ug", "Group", {}, "co", {{"K1", "Kitchen", {"u1"}}, {"K2", "Bath", {"u2"}}}}});
	UUnitGroupWrapper* Group = MakeUnitGroup(TEXT("ug"));
	UConfiguratorWrapper* Configurator = Group->GetConfiguratorWrapper();
	Configurator->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, nullptr);
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);

	FQuorvaneConfiguratorUnitGroup Found;
	EXPECT_TRUE(Configurator->GetConfigtorUnitGroupByName(TEXT("kITCHEN"), Found));
	EXPECT_EQ(Found.keycode, TEXT("K1"));
	// An unknown name returns false and selects nothing, while a known one matches in any case.
	EXPECT_FALSE(Configurator->SetConfiguratorUnitGroupTargetByName(TEXT("Garage")));
	EXPECT_TRUE(Configurator->SetConfiguratorUnitGroupTargetByName(TEXT("bath")));
	EXPECT_EQ(Configurator->GetConfiguratorUnitGroupTarget().keycode, TEXT("K2"));
	// The project searches the configurators of its unit groups by name and returns the owning
	// wrapper, or null when no group has that name.
	EXPECT_EQ(Project()->GetConfiguratorByName(TEXT("BATH")), Configurator);
	EXPECT_EQ(Project()->GetConfiguratorByName(TEXT("Garage")), nullptr);

	// Setting an empty keycode amounts to having no unit target. It removes whatever target the
	// load above left behind.
	Configurator->SetUnitConfiguratorTargetByKeycode(TEXT(""));
	EXPECT_FALSE(Configurator->HasUnitTarget());
	// The manager passes a unit target on to the configurator of the selected unit group, so the
	// group has to be selected before the next call can reach it.
	Manager->SetSelectedUnitGroup(TEXT("ug"));
	Manager->SetConfiguratorUnitTarget(Unit(TEXT("u1")));
	EXPECT_EQ(Configurator->GetConfiguratorUnitTarget().keycode, TEXT("u1"));
	Configurator->ClearUnitTarget();
	EXPECT_FALSE(Configurator->HasUnitTarget());
}

TEST_F(QuorvaneProjectWrapper, ConfiguratorsSharingANameKeepTheirOwnTreesAndTheNameIsReportedOncePerLoad)
{
	FScriptedProjectService Service({{"ug", "Group", {}, "co", {{"K1", "Kitchen", {"u1"}}, {"K2", "KITCHEN", {"u2"}}, {"K3", "Bath", {"u3"}}}}});
	UUnitGroupWrapper* Group = MakeUnitGroup(TEXT("ug"));
	UConfiguratorWrapper* Configurator = Group->GetConfiguratorWrapper();
	FLogCapture Capture;
	for (int32 Load = 0; Load < 2; ++Load)
	{
		// Loading twice shows that a repeat neither adds trees nor repeats the report. Releasing
		// the newest reply first makes K3 arrive before K1, so "first of the name" cannot mean
		// first to arrive.
		Configurator->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, nullptr);
		Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Newest);
	}

	const TMap<FName, FQuorvaneConfigUnit> Trees = Configurator->GetConfigtorUnitCollection();
	ASSERT_EQ(Trees.Num(), 3);
	// Trees are stored under the configurator's keycode. Stored by name, K1 and K2 would fall on
	// one entry, because FName ignores case, and the map would hold two trees instead of three.
	ASSERT_TRUE(Trees.Contains(TEXT("K1")) && Trees.Contains(TEXT("K2")));
	// The room name contains the name of the configurator it was made for, so it proves that each
	// tree sits under its own keycode and that the two were not swapped.
	EXPECT_EQ(Trees[TEXT("K1")].ConfigtorRooms[0].displayname, TEXT("Room of Kitchen"));
	EXPECT_EQ(Trees[TEXT("K2")].ConfigtorRooms[0].displayname, TEXT("Room of KITCHEN"));
	// A name look-up finds the first of the name, record and tree alike; a unique name is found as before.
	FQuorvaneConfigUnit Named;
	ASSERT_TRUE(Configurator->GetConfigtorUnitByName(TEXT("kitchen"), Named));
	EXPECT_EQ(Named.ConfigtorOwner, TEXT("K1"));
	ASSERT_TRUE(Configurator->GetConfigtorUnitByName(TEXT("Bath"), Named));
	EXPECT_EQ(Named.ConfigtorOwner, TEXT("K3"));
	EXPECT_FALSE(Configurator->GetConfigtorUnitByName(TEXT("Garage"), Named));

	TArray<FString> Reports;
	for (const FCapturedLogLine& Line : Capture.GetLines())
	{
		// The capture holds other log lines too, so only those with this phrase are collected.
		if (Line.Message.Contains(TEXT("configurators are named")))
		{
			Reports.Add(Line.ToString());
		}
	}
	// One line is expected for both loads together. It quotes the name in the spelling of the
	// first configurator, K1, and the two adjacent literals form a single string.
	EXPECT_EQ(Reports, TArray<FString>({TEXT("LogQuorvaneSDK: Warning: Unit group ug: 2 configurators are named \"Kitchen\" (K1, K2); each keeps its own tree, ")
		TEXT("and a look-up by that name finds the first, K1")}));
}

TEST_F(QuorvaneProjectWrapper, AWrapperDestroyedBeforeItsReplyHandsBackItsProcessesWithoutEndingOthersEarly)
{
	FScriptedProjectService Service;
	UUnitGroupWrapper* Kept = MakeUnitGroup(TEXT("ug-a"));
	// Not in the project: only the test's reference keeps it.
	FUnitGroupData DoomedData;
	DoomedData.keycode = TEXT("ug-b");
	UUnitGroupWrapper* Doomed = UUnitGroupWrapper::CreateUnitGroupWrapper(DoomedData, Manager);

	// One key for both wrappers and their companies.
	Kept->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_Specific, Project());
	Doomed->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_Specific, Project());
	ASSERT_EQ(Service.NumHeld(), 4);
	// The weak pointer does not keep the wrapper alive, so it can show that the collection really
	// destroyed it. Without that check the test could pass with the wrapper still listening.
	TWeakObjectPtr<UUnitGroupWrapper> WeakDoomed(Doomed);
	Doomed = nullptr;
	CollectGarbage();
	ASSERT_FALSE(WeakDoomed.IsValid());
	// Two of the four processes were handed back, but the kept wrapper still waits for two
	// replies, so the manager has to stay on request.
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_OnRequest);

	// The destroyed wrapper's replies reach nobody; the kept one's end the cascade, once.
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Newest);
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_Ready);
	EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 1);
	// The total stays at four, because handed-back processes count as finished and are not taken
	// out of the total.
	EXPECT_EQ(Recorder->Count(TEXT("progress 4/4")), 1);
}

TEST_F(QuorvaneProjectWrapper, AManagerCollectedWithItsTreeIsNotCalledByTheDyingWrappers)
{
	FScriptedProjectService Service;
	Manager->RequestAllProjectInformation();
	// Releasing just the project reply creates the unit groups and starts their requests, so the
	// collection below meets a whole tree with open work.
	Service.ReleaseOne(Engine, FScriptedProjectService::EOrder::Oldest);
	ASSERT_GT(Service.NumHeld(), 0);

	// Manager, project and unit groups go in one collection while their requests are in flight.
	TWeakObjectPtr<UQuorvaneProjectRequestManager> WeakManager(Manager);
	Manager->RemoveFromRoot();
	// The fixture's member is pointed at a new rooted manager, so it does not keep the address of
	// the collected one.
	Manager = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
	Manager->AddToRoot();
	CollectGarbage();
	EXPECT_FALSE(WeakManager.IsValid());
	// These replies belong to destroyed wrappers. Releasing them shows that none is delivered to a
	// dead object, and that no ready state was announced at any point.
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 0);
}

TEST_F(QuorvaneProjectWrapper, ProcessesHandedBackInsideTheCollectorAreAnnouncedOnTheNextTick)
{
	FScriptedProjectService Service;
	FUnitGroupData DoomedData;
	DoomedData.keycode = TEXT("ug-b");
	UUnitGroupWrapper* Doomed = UUnitGroupWrapper::CreateUnitGroupWrapper(DoomedData, Manager);
	Doomed->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_Specific, Project());
	// The unit group's own request and the one for its company; both are handed back when the
	// wrapper dies.
	ASSERT_EQ(Service.NumHeld(), 2);
	TWeakObjectPtr<UUnitGroupWrapper> WeakDoomed(Doomed);
	Doomed = nullptr;

	// A listener reached from inside the collector could start requests or touch objects being destroyed.
	bool bCalledInsideCollector = false;
	// The flag is combined with |= so that one call from inside the collector is remembered even
	// if later calls come from outside it.
	Manager->GetOnStateChange().AddLambda([&bCalledInsideCollector](EProjectManagerState) { bCalledInsideCollector |= IsGarbageCollecting(); });
	Manager->GetOnUpdateRequest().AddLambda([&bCalledInsideCollector](EUpdateRequestDataType, EUpdateRequestType) { bCalledInsideCollector |= IsGarbageCollecting(); });
	Recorder->Events.Reset();
	CollectGarbage();
	ASSERT_FALSE(WeakDoomed.IsValid());
	// Until the next tick the hand-back is invisible: no event is raised and the state still reads
	// OnRequest, although no living wrapper waits for a reply.
	EXPECT_TRUE(Recorder->Events.IsEmpty());
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_OnRequest);

	Engine.Tick(1.f / 60.f);
	EXPECT_FALSE(bCalledInsideCollector);
	// The tick announces the two processes one by one, as 1/2 and 2/2, and then turns ready in the
	// same order as a normal completion.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("progress 1/2"), TEXT("progress 2/2"), TEXT("native state Ready"), TEXT("bp state Ready"),
		TEXT("bp update CompletedWorkers Once"), TEXT("native update CompletedWorkers Once")}));

	// Announced once: the dead wrapper's replies reach nobody.
	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 1);
}

TEST_F(QuorvaneProjectWrapper, ARequestStartedBeforeTheHandBackIsAnnouncedKeepsTheManagerBusy)
{
	FScriptedProjectService Service;
	FUnitGroupData DoomedData;
	DoomedData.keycode = TEXT("ug-b");
	UUnitGroupWrapper* Doomed = UUnitGroupWrapper::CreateUnitGroupWrapper(DoomedData, Manager);
	Doomed->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_Specific, Project());
	Doomed = nullptr;
	CollectGarbage();

	// Between the collection and the next tick a new load begins: its own end, not the hand-back, makes the manager ready.
	UUnitGroupWrapper* Kept = MakeUnitGroup(TEXT("ug-a"));
	// This load counts under its own key, Kept, while the destroyed wrapper's processes are
	// counted under the project. The tick can therefore finish one key while the other remains
	// open.
	Kept->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_Specific, Kept);
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_OnRequest);
	EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 0);

	Service.ReleaseAll(Engine, FScriptedProjectService::EOrder::Oldest);
	EXPECT_EQ(Manager->GetStateProcess(), EProjectManagerState::EPMS_Ready);
	EXPECT_EQ(Recorder->Count(TEXT("native state Ready")), 1);
	// The cascade that was handed back gets no completion of its own. The single CompletedWorkers
	// announcement comes when the last open key is done.
	EXPECT_EQ(Recorder->Count(TEXT("bp update CompletedWorkers Once")), 1);
}
