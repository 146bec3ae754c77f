// The units filter manager: how filters combine by pass type, collections that report their changes, the result
// applied to the volumes, and the helpers that offer ranges and options to a filter panel.
#include "Features/UnitVolume/UnitFilterCollection.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "QuorvaneProTestFixture.h"
#include "UnitListNames.h"
#include "UnitVolumeTestTypes.h"

namespace
{
	// Feeds a handful of units and volumes to a filter manager and checks which units pass, what
	// is reported and which volumes end up visible. The static functions work on plain lists,
	// while a manager object gathers the filters of its registered collections, runs a pass when a
	// live collection changes, stores the result and sends it to a listener. Showing that result
	// on the volumes is a separate call. The same four units serve most tests, so their prices,
	// states and building types determine the expected names.
	FUnitData UnitForSale(const TCHAR* Keycode, float Price, EAvailabilityState Availability = EAvailabilityState::EAS_Reserved,
		EUnitBuildingType HomeType = EUnitBuildingType::EHT_Flat_Flat, int32 VolumeId = 0)
	{
		FUnitData Result;
		Result.keycode = Keycode;
		Result.displayname = Keycode;
		Result.price = Price;
		Result.availability = Availability;
		Result.homeType = HomeType;
		Result.volumeId = VolumeId;
		return Result;
	}

	// Among the fixture's units only a is available. An include filter keeps such a unit even if
	// it fails an explicit filter.
	UUnitFilter* AvailableIncluded()
	{
		return UUnitFilter::FilterEnum(
			EUnitPropertySpecificFilter::EHPSpF_Availability, static_cast<uint8>(EAvailabilityState::EAS_Available), EUnitFilterPassType::EHFPT_Include);
	}
	// With a limit of 200 the units b at 100 and d at 150 pass, while a and c at 300 fail.
	UUnitFilter* PriceUpTo(float Max)
	{
		return UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Price, EUnitFilterPassType::EHFPT_Explicid, 0.f, Max);
	}
	// Drops only d, the one terraced house, although its price of 150 would pass the usual limit.
	UUnitFilter* TerracedExcluded()
	{
		return UUnitFilter::FilterEnum(
			EUnitPropertySpecificFilter::EHPSpF_HomeType, static_cast<uint8>(EUnitBuildingType::EHT_House_Terraced), EUnitFilterPassType::EHFPT_Exclude);
	}

	/** A play world with four volumes A to D tied to units a to d by id, and a filter manager that knows them. */
	class FUnitsFilterManagerTest : public FQuorvaneProFixture
	{
	protected:
		// Builds the same start for every test: volumes first, then the units, then the manager
		// that is given both. All volumes are still hidden at the end.
		void SetUp() override
		{
			FQuorvaneProFixture::SetUp();
			ASSERT_NE(StartPlay(), nullptr);
			for (int32 Index = 0; Index < 4; ++Index)
			{
				FActorSpawnParameters Parameters;
				// Adding the index to the letter gives the names A, B, C and D.
				Parameters.Name = FName(FString::Printf(TEXT("%c"), TEXT('A') + Index));
				AUnitVolumeActor* Volume = GetPlayWorld()->SpawnActor<AUnitVolumeActor>(Parameters);
				// The ids run from 1 to 4 as in the units' volumeId. The keycodes stay empty, so
				// in most tests volumes and units are paired by id alone.
				Volume->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(Index + 1, FString());
				Volumes.Add(Volume);
			}
			Units = {UnitForSale(TEXT("a"), 300.f, EAvailabilityState::EAS_Available, EUnitBuildingType::EHT_Flat_Flat, 1),
				UnitForSale(TEXT("b"), 100.f, EAvailabilityState::EAS_Reserved, EUnitBuildingType::EHT_Flat_Flat, 2),
				UnitForSale(TEXT("c"), 300.f, EAvailabilityState::EAS_Reserved, EUnitBuildingType::EHT_Flat_Flat, 3),
				UnitForSale(TEXT("d"), 150.f, EAvailabilityState::EAS_Reserved, EUnitBuildingType::EHT_House_Terraced, 4)};
			Manager = UUnitsFilterManager::CreateUnitsFilterManager();
			// The fixture's plain pointer does not keep the object alive for garbage collection,
			// and no actor owns the manager. It is therefore rooted here and released in TearDown,
			// as is the listener.
			Manager->AddToRoot();
			Manager->SetUnitData(Units);
			Manager->SetUnitVolumeScene(Volumes);
			Listener = NewObject<UUnitVolumeTestListener>();
			Listener->AddToRoot();
			Manager->OnFilterResultChanged.AddDynamic(Listener, &UUnitVolumeTestListener::OnFilterResult);
		}

		void TearDown() override
		{
			Manager->RemoveFromRoot();
			Listener->RemoveFromRoot();
			FQuorvaneProFixture::TearDown();
		}

		TArray<AUnitVolumeActor*> Volumes;
		TArray<FUnitData> Units;
		UUnitsFilterManager* Manager = nullptr;
		UUnitVolumeTestListener* Listener = nullptr;
	};
}

// A matching exclude filter drops the unit; otherwise a matching include filter keeps it;
// otherwise the explicit filters decide. With all three kinds, a costs 300 but is included, b
// passes on price, c fails on price, and d passes on price but is excluded.
TEST_F(FUnitsFilterManagerTest, PassTypesCombineIncludeOverExplicitOverExclude)
{
	const struct
	{
		const char* Case;
		TArray<UUnitFilter*> Filters;
		TArray<FString> Kept;
	} Cases[] = {
		{"no filter keeps every unit", {}, {TEXT("a"), TEXT("b"), TEXT("c"), TEXT("d")}},
		{"null filters are ignored", {nullptr}, {TEXT("a"), TEXT("b"), TEXT("c"), TEXT("d")}},
		{"explicit price: the dear ones go", {PriceUpTo(200.f)}, {TEXT("b"), TEXT("d")}},
		{"include wins over a failed explicit filter", {PriceUpTo(200.f), AvailableIncluded()}, {TEXT("a"), TEXT("b"), TEXT("d")}},
		{"exclude drops the terraced house", {TerracedExcluded()}, {TEXT("a"), TEXT("b"), TEXT("c")}},
		{"all three kinds", {TerracedExcluded(), AvailableIncluded(), PriceUpTo(200.f)}, {TEXT("a"), TEXT("b")}},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Case);
		EXPECT_EQ(Keycodes(UUnitsFilterManager::FilterUnitDataWithFilters(Units, Case.Filters)), Case.Kept);
	}

	// A switched-off filter of any kind changes nothing.
	for (UUnitFilter* Filter : {PriceUpTo(0.f), AvailableIncluded(), TerracedExcluded()})
	{
		// Each of the three would alter the outcome if it were active: a limit of 0 would drop b
		// and d, the include filter would add a, and the exclude filter would drop d. The
		// unchanged result b, d proves that the switch is honoured.
		SCOPED_TRACE(*Filter->GetClass()->GetName());
		Filter->bEnableFilter = false;
		EXPECT_EQ(Keycodes(UUnitsFilterManager::FilterUnitDataWithFilters(Units, {Filter, PriceUpTo(200.f)})), (TArray<FString>{TEXT("b"), TEXT("d")}));
	}
}

// Follows the number of recorded results through a collection's life, since each pass adds exactly
// one. The final steps show that unregistering runs no pass by itself.
TEST_F(FUnitsFilterManagerTest, ALiveCollectionRefiltersOnEachChangeAndAnInitialisingOneStaysSilent)
{
	UUnitFilterCollection* Collection = UUnitFilterCollection::CreateUnitFilterCollection({PriceUpTo(200.f)}, true);
	EXPECT_TRUE(Collection->IsOnInitialization());
	Manager->RegisterFilterCollection(Collection);
	// Registered twice on purpose. A second entry would make the first live change run two passes,
	// and the count of 1 below would fail.
	Manager->RegisterFilterCollection(Collection);
	EXPECT_TRUE(Listener->Results.IsEmpty()) << "registering filters nothing";

	Collection->ReplaceFilters({PriceUpTo(100.f)});
	Collection->AddFilter(TerracedExcluded());
	EXPECT_TRUE(Listener->Results.IsEmpty()) << "changes while initialising are silent";
	// Ends the silent phase without catching up: changes made earlier take part only when the next
	// change runs a pass.
	Collection->FinishInitialization();
	EXPECT_TRUE(Listener->Results.IsEmpty());

	Collection->ReplaceFilters({PriceUpTo(200.f)});
	ASSERT_EQ(Listener->Results.Num(), 1);
	EXPECT_EQ(Names(Listener->Results[0].FilteredUnitVolumes), (TArray<FString>{TEXT("B"), TEXT("D")})) << "the collection counts once";
	EXPECT_EQ(Listener->Results[0].Selection, 2);
	// Total counts the volumes the manager knows, and Selection those that passed.
	EXPECT_EQ(Listener->Results[0].Total, 4);

	// Filters of several collections add up, in registration order.
	UUnitFilterCollection* Second = UUnitFilterCollection::CreateUnitFilterCollection({}, false);
	Manager->RegisterFilterCollection(Second);
	// This collection is live from the start. Its exclude filter removes D from the B, D that the
	// first collection leaves.
	Second->AddFilter(TerracedExcluded());
	ASSERT_EQ(Listener->Results.Num(), 2);
	EXPECT_EQ(Names(Listener->Results[1].FilteredUnitVolumes), (TArray<FString>{TEXT("B")}));

	// Switching a filter on through the live collection filters at once.
	UUnitFilter* Off = AvailableIncluded();
	Off->bEnableFilter = false;
	// The second collection still excludes the terraced house, so only B remains while the include
	// filter is off.
	Collection->ReplaceFilters({PriceUpTo(200.f), Off});
	EXPECT_EQ(Names(Listener->Results.Last().FilteredUnitVolumes), (TArray<FString>{TEXT("B")}));
	Off->bEnableFilter = true;
	// Once switched on, the include filter brings back A in spite of its price of 300. Handing the
	// filters to the collection again is what starts the pass.
	Collection->ReplaceFilters({PriceUpTo(200.f), Off});
	EXPECT_EQ(Names(Listener->Results.Last().FilteredUnitVolumes), (TArray<FString>{TEXT("A"), TEXT("B")}));

	// Unregistered, the collection's changes reach no manager and the last result stays.
	const int32 Passes = Listener->Results.Num();
	Manager->UnRegisterFilterCollection(Collection);
	Collection->ClearFilter();
	EXPECT_EQ(Listener->Results.Num(), Passes);
	EXPECT_EQ(Names(Manager->GetCurrentFilterResult().FilteredUnitVolumes), (TArray<FString>{TEXT("A"), TEXT("B")}));
	// With the first collection gone only the exclude filter is left, so everything but D passes.
	EXPECT_EQ(Names(Manager->ApplyFilterCollections().FilteredUnitVolumes), (TArray<FString>{TEXT("A"), TEXT("B"), TEXT("C")})) << "only the second counts now";
}

// Keeps filtering and showing apart: AddFilter produces a result, but the volumes follow only
// after ApplyFilterResultToUnitActors.
TEST_F(FUnitsFilterManagerTest, TheResultShowsItsVolumesAndHidesTheRest)
{
	for (AUnitVolumeActor* Volume : Volumes)
	{
		Volume->SetUnitVolumeVisibility(true);
	}
	UUnitFilterCollection* Collection = UUnitFilterCollection::CreateUnitFilterCollection({}, false);
	Manager->RegisterFilterCollection(Collection);
	Collection->AddFilter(PriceUpTo(200.f));
	EXPECT_TRUE(Volumes[0]->IsUnitVolumeVisible()) << "a pass alone leaves the volumes as they are";
	Manager->ApplyFilterResultToUnitActors();
	// In the order A to D. Units b and d cost at most 200, and collision has to follow visibility
	// so that hidden volumes cannot be picked.
	const bool Expected[] = {false, true, false, true};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Volumes[Index]->IsUnitVolumeVisible(), Expected[Index]);
		EXPECT_EQ(Volumes[Index]->GetActorEnableCollision(), Expected[Index]);
	}

	// Without units no volume can match, so all are hidden, yet Total remains 4 because it counts
	// volumes.
	Manager->SetUnitData({});
	const FUnitsFilterResult Empty = Manager->ApplyFilterCollections();
	Manager->ApplyFilterResultToUnitActors();
	EXPECT_EQ(Empty.Selection, 0);
	EXPECT_EQ(Empty.Total, 4);
	for (const AUnitVolumeActor* Volume : Volumes)
	{
		EXPECT_FALSE(Volume->IsUnitVolumeVisible()) << *Volume->GetName();
	}

	// The static form needs no manager state and shows what it matched at once.
	const FUnitsFilterResult Direct = UUnitsFilterManager::ApplyFiltersToUnitVolume(Units, Volumes, {TerracedExcluded()});
	EXPECT_EQ(Names(Direct.FilteredUnitVolumes), (TArray<FString>{TEXT("A"), TEXT("B"), TEXT("C")}));
	EXPECT_TRUE(Volumes[0]->IsUnitVolumeVisible());
	EXPECT_FALSE(Volumes[3]->IsUnitVolumeVisible());
	// A null manager gives an empty result. The three numbers cannot be negative, so a sum of 0
	// means that each of them is 0.
	const FUnitsFilterResult None = UUnitsFilterManager::ApplyFiltersToUnitVolumeManager(nullptr, {TerracedExcluded()});
	EXPECT_EQ(None.Selection + None.Total + None.FilteredUnitVolumes.Num(), 0);
}

// A has id 3 and matches unit c, although its keycode names b, which is not in the list. B has no
// id and finds unit a through "A". D matches nothing. A is passed in twice but is returned once.
TEST_F(FUnitsFilterManagerTest, VolumesMatchUnitsByIdOrKeycodeOnceEachInVolumeOrder)
{
	Volumes[0]->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(3, TEXT("b"));
	Volumes[1]->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(-1, TEXT("A"));
	Volumes[2]->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(-1, FString());
	Volumes[3]->UnitVolumeIdentifier = FUnitVolumeUniqueIdentifier(9, TEXT("zz"));
	// Has the same empty identity as volume C, id -1 and no keycode. Comparing the bare values
	// would pair the two, so both must be treated as absent.
	FUnitData Keyless = UnitForSale(TEXT(""), 1.f);
	Keyless.volumeId = -1;
	const TArray<FUnitData> Kept = {Units[2], Units[0], Keyless};
	EXPECT_EQ(Names(UUnitsFilterManager::FilteredUnitVolumesFromUnitData(Kept, {Volumes[3], Volumes[0], Volumes[1], Volumes[2], Volumes[0]})),
		(TArray<FString>{TEXT("A"), TEXT("B")}))
		<< "A by its id though its keycode names another unit, B by keycode in other case; a volume without id or keycode matches no keyless unit";
}

// The manager does not empty the collections itself. It only sends an event, and whoever owns the
// filters is expected to clear them.
TEST_F(FUnitsFilterManagerTest, ClearAllFiltersOnlyAsksTheSources)
{
	UUnitFilterCollection* Collection = UUnitFilterCollection::CreateUnitFilterCollection({}, false);
	Manager->RegisterFilterCollection(Collection);
	Collection->AddFilter(PriceUpTo(200.f));
	const int32 Passes = Listener->Results.Num();
	Manager->ClearAllFilters();
	EXPECT_EQ(Listener->Results.Num(), Passes) << "without a listener nothing happens at all";
	// The filter is still in its collection, so the next pass would apply it again.
	EXPECT_EQ(Collection->GetFilters().Num(), 1);

	Manager->OnClearAllFilters.AddDynamic(Listener, &UUnitVolumeTestListener::OnClearAllFilters);
	Manager->ClearAllFilters();
	EXPECT_EQ(Listener->Events, (TArray<FString>{TEXT("ClearAllFilters")}));
	// The two volumes are those of b and d, from the pass that AddFilter started.
	EXPECT_EQ(Manager->GetCurrentFilterResult().Selection, 2) << "the manager keeps its result until a source changes";
}

// Bounds lose their fraction, so 15.75 and 20.5 become 15 and 20. The return value tells whether a
// panel has a range to offer: it is false for one value, where both bounds are 42, and also when
// all values are negative.
TEST_F(FUnitsFilterManagerTest, NumberRangesAreWholeBoundsAndStringOptionsDistinct)
{
	const struct
	{
		const char* Case;
		TArray<float> Prices;
		// For an empty list these are the start values of the search, one billion and minus one
		// billion, with the lower bound above the upper. Callers should look at the return value
		// first.
		float Min;
		float Max;
		bool bRange;
	} Cases[] = {
		{"two prices, truncated", {15.75f, 20.5f}, 15.f, 20.f, true},
		{"an empty list offers no range", {}, 1000000000.f, -1000000000.f, false},
		{"one unit", {42.f}, 42.f, 42.f, false},
		{"only negative values", {-5.f, -3.f}, -5.f, -3.f, false},
		{"out of the 32-bit range", {3e10f, 1.f}, -2147483648.f, 1.f, true},
	};
	for (const auto& Case : Cases)
	{
		SCOPED_TRACE(Case.Case);
		TArray<FUnitData> Priced;
		for (const float Price : Case.Prices)
		{
			Priced.Add(UnitForSale(TEXT("p"), Price));
		}
		float Min = 0.f;
		float Max = 0.f;
		EXPECT_EQ(UUnitsFilterManager::GetUnitDataNumberRange(Priced, EUnitPropertyNumberFilter::EHPNF_Price, Min, Max), Case.bRange);
		EXPECT_EQ(Min, Case.Min);
		EXPECT_EQ(Max, Case.Max);
	}

	// The first two phases differ only in letter case and give one option. The third unit has no
	// phase and adds none.
	TArray<FUnitData> Phased = {UnitForSale(TEXT("x"), 0.f), UnitForSale(TEXT("y"), 0.f), UnitForSale(TEXT("z"), 0.f)};
	Phased[0].phase = TEXT("Fase 1");
	Phased[1].phase = TEXT("FASE 1");
	// Filled beforehand to show that options are appended and that existing entries stay.
	TArray<FString> Options = {TEXT("Kept")};
	EXPECT_TRUE(UUnitsFilterManager::GetUnitDataStringsOptions(Phased, EUnitPropertyStringFilter::EHPSF_Phase, Options));
	EXPECT_EQ(Options, (TArray<FString>{TEXT("Kept"), TEXT("Fase 1")}));
	// The list comparison above ignores letter case, so the spelling needs a check of its own.
	EXPECT_TRUE(Options[1].Equals(TEXT("Fase 1"), ESearchCase::CaseSensitive)) << "written as in the first unit";
	TArray<FString> NoOptions;
	// The only unit has an empty phase, so there is nothing to offer and the call returns false.
	EXPECT_FALSE(UUnitsFilterManager::GetUnitDataStringsOptions({Phased[2]}, EUnitPropertyStringFilter::EHPSF_Phase, NoOptions));
}
