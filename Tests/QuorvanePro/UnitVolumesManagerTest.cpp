// The unit volumes manager: units given to volumes by id or keycode, the selection relayed in single and multiple
// mode, visibility by lists and by filter result, and the first arrival of the level's units from the service.
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumeConfig.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "Components/PostProcessComponent.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneLocal/LocalService.h"
#include "QuorvaneProServiceFixture.h"
#include "TickUntil.h"
#include "UnitListNames.h"
#include "UnitVolumeTestTypes.h"

#include <memory>

namespace
{
	// Spawns volumes and a manager, hands over unit lists, and checks which volume holds which
	// unit, which selections are relayed and which volumes are shown. The volumes must exist
	// before the manager, which collects them at begin play; the listener is bound to its events
	// directly afterwards. The service tests play a sample level that has its own manager, load
	// the project from a local service, and count both the arrivals of unit data and the requests
	// the service recorded.
	FUnitData UnitInVolume(const TCHAR* Keycode, int32 VolumeId, EAvailabilityState Availability = EAvailabilityState::EAS_Available)
	{
		FUnitData Result;
		Result.keycode = Keycode;
		Result.volumeId = VolumeId;
		Result.availability = Availability;
		return Result;
	}

	/** A play world without a project: volumes spawned first, then the manager, which lists them at begin play. */
	class FUnitVolumesManagerTest : public FQuorvaneProFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			ASSERT_NE(StartPlay(), nullptr);
		}

		// The identifier is set after the spawn, which is early enough because the manager
		// compares it only when units are assigned. An id of -1 together with an empty keycode
		// stands for a volume that belongs to no unit.
		AUnitVolumeActor* SpawnVolume(const TCHAR* Name, int32 Id, const TCHAR* Keycode)
		{
			FActorSpawnParameters Parameters;
			Parameters.Name = FName(Name);
			AUnitVolumeActor* Volume = GetPlayWorld()->SpawnActor<AUnitVolumeActor>(Parameters);
			Volume->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(Id, Keycode);
			return Volume;
		}

		// Call this once all volumes of the test are in place and their exclusion flags are set.
		// It overwrites Manager and Listener, so a test that spawns several managers sees only the
		// latest one here.
		AUnitVolumesManager* SpawnManager()
		{
			Manager = GetPlayWorld()->SpawnActor<AUnitVolumesManager>();
			// The listener has the manager as its outer object. Being bound after the spawn, it
			// records nothing that the manager sends during begin play.
			Listener = NewObject<UUnitVolumeTestListener>(Manager);
			Manager->OnUnitVolumeSelectionChange.AddDynamic(Listener, &UUnitVolumeTestListener::OnSelectionChange);
			Manager->OnUnitVolumeSelectionClear.AddDynamic(Listener, &UUnitVolumeTestListener::OnSelectionClear);
			return Manager;
		}

		AUnitVolumesManager* Manager = nullptr;
		UUnitVolumeTestListener* Listener = nullptr;
	};
}

// Units are tried in list order, and the first that matches by id or by keycode is taken; neither
// criterion outranks the other. For a volume with id 7 and keycode "k", the list (first, 7), (k,
// 1) gives "first", while (k, 1), (second, 7) gives "k".
TEST_F(FUnitVolumesManagerTest, EachVolumeTakesTheFirstUnitThatIsItsOwn)
{
	const struct
	{
		const char* Case;
		int32 Id;
		const TCHAR* Keycode;
		TArray<FUnitData> Units;
		// An empty text means that the volume keeps its blank data. In the case with id 9 the
		// keyless unit is the first match, and the later unit with the same id is not tried in its
		// place.
		const TCHAR* Assigned;
	} Cases[] = {
		{"by id, without keycode", 12, TEXT(""), {UnitInVolume(TEXT("x"), 3), UnitInVolume(TEXT("twelve"), 12)}, TEXT("twelve")},
		{"by keycode in other letter case", -1, TEXT("TILOS-A-0A"), {UnitInVolume(TEXT("x"), 3), UnitInVolume(TEXT("tilos-a-0a"), 5)}, TEXT("tilos-a-0a")},
		{"neither id nor keycode: skipped", -1, TEXT(""), {UnitInVolume(TEXT("x"), -1), UnitInVolume(TEXT(""), -1)}, TEXT("")},
		{"an earlier unit by id wins over a later one by keycode", 7, TEXT("k"), {UnitInVolume(TEXT("first"), 7), UnitInVolume(TEXT("k"), 1)}, TEXT("first")},
		{"an earlier unit by keycode wins over a later one by id", 7, TEXT("k"), {UnitInVolume(TEXT("k"), 1), UnitInVolume(TEXT("second"), 7)}, TEXT("k")},
		{"a unit without keycode is never assigned", 9, TEXT(""), {UnitInVolume(TEXT(""), 9), UnitInVolume(TEXT("later"), 9)}, TEXT("")},
		{"no unit of its own", 4, TEXT("none"), {UnitInVolume(TEXT("x"), 3)}, TEXT("")},
		// These two keycodes hash alike; the second must still be found by its own.
		{"a keycode whose hash an earlier one took", -1, TEXT("K261234"), {UnitInVolume(TEXT("k32728"), 1), UnitInVolume(TEXT("k261234"), 2)}, TEXT("k261234")},
		{"the earlier of the two", -1, TEXT("k32728"), {UnitInVolume(TEXT("k32728"), 1), UnitInVolume(TEXT("k261234"), 2)}, TEXT("k32728")},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Case);
		AUnitVolumeActor* Volume = SpawnVolume(TEXT("Volume"), Case.Id, Case.Keycode);
		SpawnManager();
		Manager->AssignUnitDataToVolume(Case.Units);
		EXPECT_EQ(Volume->GetUnitVolumeSceneData().keycode, Case.Assigned);
		// Both actors go before the next case and a tick lets the removal complete. Otherwise the
		// name "Volume" would still be taken and the next manager could list the old volume.
		Manager->Destroy();
		Volume->Destroy();
		Engine.Tick(1.f / 60.f);
	}
}

// Shows that units are not used up by an assignment and that surplus units do no harm.
TEST_F(FUnitVolumesManagerTest, OneUnitListFeedsEveryVolumeEvenTwiceAndMoreUnitsThanVolumes)
{
	AUnitVolumeActor* A = SpawnVolume(TEXT("A"), 1, TEXT(""));
	AUnitVolumeActor* Twin = SpawnVolume(TEXT("Twin"), -1, TEXT("u1"));
	AUnitVolumeActor* Excluded = SpawnVolume(TEXT("Excluded"), 2, TEXT(""));
	// Set before the manager exists, because the list of managed volumes is built at its begin
	// play.
	Excluded->bExcludeVolumeFromManager = true;
	SpawnManager();
	EXPECT_EQ(Names(Manager->GetUnitVolumesList()), (TArray<FString>{TEXT("A"), TEXT("Twin")})) << "the excluded volume is not managed";
	// The unit u1 reaches A through id 1 and Twin through its keycode. The unit u2 fits only the
	// excluded volume, and u3 fits none, so both are left over.
	Manager->AssignUnitDataToVolume({UnitInVolume(TEXT("u1"), 1, EAvailabilityState::EAS_Sold), UnitInVolume(TEXT("u2"), 2), UnitInVolume(TEXT("u3"), 3)});
	EXPECT_EQ(A->GetUnitVolumeSceneData().keycode, TEXT("u1"));
	EXPECT_EQ(Twin->GetUnitVolumeSceneData().keycode, TEXT("u1")) << "one unit may feed several volumes";
	EXPECT_EQ(Twin->UnitAvailability, EUnitVolumeAvailability::EHVA_Sold);
	EXPECT_EQ(Excluded->GetUnitVolumeSceneData().keycode, FString());
	ASSERT_NE(A->UnitVolumeConfiguration, nullptr);
}

// Follows one manager through both modes. The manager's listener records whole selections, while a
// second one on A records that volume's own events, which makes silent changes visible.
TEST_F(FUnitVolumesManagerTest, SelectionIsRelayedInSingleAndMultipleMode)
{
	AUnitVolumeActor* A = SpawnVolume(TEXT("A"), 1, TEXT(""));
	AUnitVolumeActor* B = SpawnVolume(TEXT("B"), 2, TEXT(""));
	AUnitVolumeActor* C = SpawnVolume(TEXT("C"), 3, TEXT(""));
	C->bExcludeVolumeFromManager = true;
	SpawnManager();
	UUnitVolumeTestListener* VolumeEvents = NewObject<UUnitVolumeTestListener>(Manager);
	A->OnUnitVolumeSelection.AddDynamic(VolumeEvents, &UUnitVolumeTestListener::OnVolumeSelection);

	// Three notifying calls give three selection changes: A alone, B alone, then none. Replacing A
	// by B counts as one change, with no empty selection reported in between.
	A->SelectUnitVolume(true);
	B->SelectUnitVolume(true);
	EXPECT_FALSE(A->IsSelectedUnitVolume()) << "single mode drops the previous selection";
	EXPECT_EQ(VolumeEvents->Events, (TArray<FString>{TEXT("A:1")})) << "silently";
	B->UnSelectUnitVolume(true);
	ASSERT_EQ(Listener->Selections.Num(), 3);
	EXPECT_EQ(Names(Listener->Selections[0]), (TArray<FString>{TEXT("A")}));
	EXPECT_EQ(Names(Listener->Selections[1]), (TArray<FString>{TEXT("B")}));
	EXPECT_TRUE(Listener->Selections[2].IsEmpty());
	// C can still be selected on its own, but the manager is not bound to it, so the count stays
	// at 3.
	C->SelectUnitVolume(true);
	EXPECT_EQ(Listener->Selections.Num(), 3) << "an excluded volume is not relayed";

	// The mode is switched while nothing is selected, so the two selections that follow start from
	// an empty list.
	Manager->UnitVolumeSelectionMode = EUnitVolumeSelectionMode::EHVSM_Multi;
	A->SelectUnitVolume(true);
	B->SelectUnitVolume(true);
	EXPECT_TRUE(A->IsSelectedUnitVolume());
	EXPECT_EQ(Names(Listener->Selections.Last()), (TArray<FString>{TEXT("A"), TEXT("B")}));
	// With several volumes selected, the single-volume getter returns the one that was selected
	// first.
	EXPECT_EQ(Manager->GetSelectedUnitVolumeActor(), A);

	const int32 Changes = Listener->Selections.Num();
	// Clearing has an event of its own. Code that only follows selection changes is not told, so a
	// listener that mirrors the selection needs both events.
	Manager->ClearUnitVolumeSelection();
	EXPECT_EQ(Manager->GetSelectedUnitVolumeActor(), nullptr);
	EXPECT_FALSE(A->IsSelectedUnitVolume());
	EXPECT_FALSE(B->IsSelectedUnitVolume());
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("Clear")}));
	EXPECT_EQ(Listener->Selections.Num(), Changes) << "clearing is no selection change";
	EXPECT_EQ(VolumeEvents->Events.Last(), TEXT("A:1")) << "volumes are deselected without their own event";
}

// The ids and keycodes in the lists belong to the volumes' identifiers. No unit data is assigned
// anywhere in this test.
TEST_F(FUnitVolumesManagerTest, ListsShowAndHideVolumesById)
{
	AUnitVolumeActor* A = SpawnVolume(TEXT("A"), 1, TEXT("ka"));
	AUnitVolumeActor* B = SpawnVolume(TEXT("B"), 2, TEXT("kb"));
	AUnitVolumeActor* C = SpawnVolume(TEXT("C"), 3, TEXT("kc"));
	AUnitVolumeActor* Excluded = SpawnVolume(TEXT("Excluded"), 1, TEXT("ka"));
	// Shares id and keycode with A, so only the exclusion keeps it hidden when A is shown.
	Excluded->bExcludeVolumeFromManager = true;
	SpawnManager();
	B->SetUnitVolumeVisibility(true);
	// False means that nothing was done; even the requested reset does not take place for an empty
	// list.
	EXPECT_FALSE(Manager->ApplyVisibilityByIndexList({}, true));
	EXPECT_TRUE(B->IsUnitVolumeVisible()) << "an empty list changes nothing";

	// The reset hides B, which was shown by hand, before 3 and 1 are shown. The order of the list
	// does not matter: the result is A, C.
	EXPECT_TRUE(Manager->ApplyVisibilityByIndexList({3, 1}, true));
	EXPECT_EQ(Names(Manager->GetVisibleVolumes()), (TArray<FString>{TEXT("A"), TEXT("C")})) << "ids, in the volumes' order";
	EXPECT_FALSE(B->IsUnitVolumeVisible());
	EXPECT_FALSE(Excluded->IsUnitVolumeVisible());

	// The last argument switches the reset off, so A remains on screen. The manager's visible list
	// nevertheless holds only the match of this call, B, which "KB" finds despite the letter case.
	EXPECT_TRUE(Manager->ApplyVisibilityByKeycodeList({TEXT("KB")}, true, false));
	EXPECT_TRUE(A->IsUnitVolumeVisible()) << "without a reset the others stay";
	EXPECT_EQ(Names(Manager->GetVisibleVolumes()), (TArray<FString>{TEXT("B")}));

	A->SelectUnitVolume(true);
	// An id that fits no volume still makes the list non-empty, so the call returns true and its
	// reset hides everything.
	EXPECT_TRUE(Manager->ApplyVisibilityByIndexList({99}, true));
	EXPECT_FALSE(A->IsUnitVolumeVisible() || B->IsUnitVolumeVisible() || C->IsUnitVolumeVisible());
	EXPECT_EQ(Manager->GetSelectedUnitVolumeActor(), nullptr) << "a reset clears the selection";

	Manager->ApplyVisibilityByIndexList({1, 2}, true);
	// Turning visibility off keeps the list of visible volumes, so turning it on again brings back
	// A and B but not C, which was not in the last list.
	Manager->TurnOffUnitVolumesVisibility();
	EXPECT_FALSE(A->IsUnitVolumeVisible() || B->IsUnitVolumeVisible());
	Manager->TurnOnUnitVolumesVisibility();
	EXPECT_TRUE(A->IsUnitVolumeVisible() && B->IsUnitVolumeVisible());
	EXPECT_FALSE(C->IsUnitVolumeVisible());
}

// The manager reacts to each filter pass. The flag bApplyFilterManagerChanges decides whether it
// then changes the volumes, but its visible list is brought up to date in both cases.
TEST_F(FUnitVolumesManagerTest, FilterResultsShowVolumesOnlyWhenTheManagerAppliesThem)
{
	AUnitVolumeActor* A = SpawnVolume(TEXT("A"), 1, TEXT(""));
	AUnitVolumeActor* B = SpawnVolume(TEXT("B"), 2, TEXT(""));
	SpawnManager();
	UUnitsFilterManager* Filters = Manager->GetUnitFilterManager();
	ASSERT_NE(Filters, nullptr);
	EXPECT_NE(Manager->PostProcessComponent, nullptr);
	// Without a project no units arrive by themselves, so the filter manager gets them directly.
	Filters->SetUnitData({UnitInVolume(TEXT("a"), 1), UnitInVolume(TEXT("b"), 2, EAvailabilityState::EAS_Sold)});
	// Created with false the collection is live at once, so each AddFilter or ClearFilter below
	// runs a pass without a further call.
	UUnitFilterCollection* Collection = UUnitFilterCollection::CreateUnitFilterCollection({}, false);
	Filters->RegisterFilterCollection(Collection);

	// The value 1 is the available state. Unit a passes and shows volume A; the sold unit b fails,
	// so B stays hidden.
	Collection->AddFilter(UUnitFilter::FilterEnum(EUnitPropertySpecificFilter::EHPSpF_Availability, 1, EUnitFilterPassType::EHFPT_Explicid));
	EXPECT_TRUE(A->IsUnitVolumeVisible());
	EXPECT_FALSE(B->IsUnitVolumeVisible());
	EXPECT_EQ(Names(Manager->GetVisibleVolumes()), (TArray<FString>{TEXT("A")}));

	Manager->bApplyFilterManagerChanges = false;
	B->SetUnitVolumeVisibility(true);
	Collection->ClearFilter();
	EXPECT_TRUE(A->IsUnitVolumeVisible() && B->IsUnitVolumeVisible());
	A->SetUnitVolumeVisibility(false);
	// The new result would be volume A, which was just hidden by hand. It stays hidden, and the
	// visible list is read from the actors and therefore names B.
	Collection->AddFilter(UUnitFilter::FilterEnum(EUnitPropertySpecificFilter::EHPSpF_Availability, 1, EUnitFilterPassType::EHFPT_Explicid));
	EXPECT_FALSE(A->IsUnitVolumeVisible()) << "the result is not applied";
	EXPECT_EQ(Names(Manager->GetVisibleVolumes()), (TArray<FString>{TEXT("B")})) << "yet the visible list follows the volumes";
}

// Each missing piece has its own log line, so the log is cleared between the steps to tie every
// message to the call that caused it.
TEST_F(FUnitVolumesManagerTest, WithoutAProjectTheManagerSaysSoAndTouchesNoVolume)
{
	AUnitVolumeActor* A = SpawnVolume(TEXT("A"), 1, TEXT("a"));
	// Opened before the manager is spawned, because the first warning is written at its begin
	// play.
	FLogCapture Log;
	SpawnManager();
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Warning: AUnitVolumesManager :: Project Request Manager is not ready. Wait until receive data completation")));
	Log.Clear();
	Manager->FillUnitDataAndAssign();
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Error: AUnitVolumesManager :: Error Unit Data Array is Empty")));
	EXPECT_EQ(A->GetUnitVolumeSceneData().keycode, FString());
	// A response without an object must be tolerated and must leave the unit list empty.
	Manager->OnResponseUnitData(nullptr, nullptr);
	EXPECT_TRUE(Manager->GetUnitDataFromManager().IsEmpty());
	EXPECT_EQ(AUnitVolumesManager::GetUnitVolumesManager(GetPlayWorld()), Manager);
	Manager->Destroy();
	// The destroyed manager has to be gone from the world before the lookup, which searches the
	// level for one.
	Engine.Tick(1.f / 60.f);
	Log.Clear();
	EXPECT_EQ(AUnitVolumesManager::GetUnitVolumesManager(GetPlayWorld()), nullptr);
	EXPECT_TRUE(Log.ContainsLine(TEXT("LogQuorvanePro: Error: UnitVolumeManager : Need to place a UnitVolumeManager into level")));
}

namespace
{
	/** The sample level on the local service, played before or after its project has loaded. */
	class FUnitVolumesOnServiceTest : public FQuorvaneProServiceFixture
	{
	protected:
		// Gives null when play does not start or the level has no manager, so callers must check
		// it before they use Listener. The binding comes after begin play and still catches the
		// first arrival, because the answer to a request is delivered in later ticks.
		AUnitVolumesManager* PlaySample()
		{
			HostEngine::FPlaySessionParams Session;
			Session.LevelPackage = SampleLevel;
			if (StartPlay(Session) == nullptr)
			{
				return nullptr;
			}
			AUnitVolumesManager* Manager = AUnitVolumesManager::GetUnitVolumesManager(GetPlayWorld());
			if (Manager)
			{
				Listener = NewObject<UUnitVolumeTestListener>(Manager);
				Manager->OnUnitDataReceive.AddDynamic(Listener, &UUnitVolumeTestListener::OnUnitData);
			}
			return Manager;
		}

		// Counts requests that mention both "/unit" and the group "ug-tilos-a". Path, query and
		// body are joined first, so the group is found in whichever of them it was sent.
		int32 CountUnitGroupRequests() const
		{
			int32 Count = 0;
			for (const QuorvaneLocal::RecordedRequest& Request : Service->Requests())
			{
				const std::string Sent = Request.Path + "?" + Request.Query + " " + Request.Body;
				Count += Sent.find("/unit") != std::string::npos && Sent.find("ug-tilos-a") != std::string::npos ? 1 : 0;
			}
			return Count;
		}

		// Stays null until PlaySample has found a manager.
		UUnitVolumeTestListener* Listener = nullptr;
	};
}

// Play starts before the project is loaded, so the manager has to wait for the ready state and
// request the units then.
TEST_F(FUnitVolumesOnServiceTest, TheFirstReadyStateRequestsTheLevelsUnitsOnceAndColoursTheVolumes)
{
	AUnitVolumesManager* Manager = PlaySample();
	ASSERT_NE(Manager, nullptr);
	EXPECT_TRUE(Manager->GetUnitDataFromManager().IsEmpty());
	ASSERT_TRUE(LoadProject());
	ASSERT_TRUE(HostTest::TickUntil(Engine, [this]() { return !Listener->DataReceived.IsEmpty(); }));
	// Completes outstanding requests and then runs 30 more frames, half a second of play, so that
	// an unwanted second request would have time to deliver its data.
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	for (int32 Frame = 0; Frame < 30; ++Frame)
	{
		Engine.Tick(1.f / 60.f);
	}
	// Each entry is the number of units in one arrival. Comparing the whole list therefore checks
	// the count of 26 and that there was only one arrival.
	EXPECT_EQ(Listener->DataReceived, (TArray<int32>{26})) << "the ready state after the units' own request starts no other";

	const UUnitVolumeConfig* Config = Manager->GetUnitVolumesList()[0]->UnitVolumeConfiguration;
	ASSERT_NE(Config, nullptr);
	int32 Assigned = 0;
	for (const AUnitVolumeActor* Volume : Manager->GetUnitVolumesList())
	{
		const FUnitData Data = Volume->GetUnitVolumeSceneData();
		// Volumes for which this level's group has no unit keep invalid data and are passed over.
		if (Data.IsValid())
		{
			++Assigned;
			// The two enumerations are compared by number, since the volume takes over the value
			// of the unit's availability.
			EXPECT_EQ(static_cast<uint8>(Volume->UnitAvailability), static_cast<uint8>(Data.availability)) << *Volume->GetName();
		}
	}
	EXPECT_EQ(Assigned, 26) << "building A's units, the penthouses by keycode alone";
	// No collection is registered, so nothing is filtered out and all 26 matched volumes are
	// selected.
	EXPECT_EQ(Manager->GetUnitFilterManager()->ApplyFilterCollections().Selection, 26);
}

// The opposite order to the test above: the project is ready first, and begin play alone must
// trigger the request.
TEST_F(FUnitVolumesOnServiceTest, AReadyProjectAtBeginPlayRequestsTheUnitsOnce)
{
	ASSERT_TRUE(LoadProject());
	// Taken after loading and before play, so requests made while the project loads are not
	// counted.
	const int32 Before = CountUnitGroupRequests();
	AUnitVolumesManager* Manager = PlaySample();
	ASSERT_NE(Manager, nullptr);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [this]() { return !Listener->DataReceived.IsEmpty(); }));
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	EXPECT_EQ(Listener->DataReceived, (TArray<int32>{26}));
	// Compares with the earlier count, because the service keeps its record of requests from the
	// start of the test.
	EXPECT_EQ(CountUnitGroupRequests() - Before, 1);
}
