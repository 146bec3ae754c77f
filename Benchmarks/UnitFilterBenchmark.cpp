// The units filter manager at the size of a large development. Refiltering 10,000 units with five filters (an Include,
// three Explicid ranges and an Exclude) through the manager's pass, against the anchor: a plain loop over the same
// records with the same five predicates written out, keeping the same copies. And matching units to volumes (the
// index of ids and keycodes) at 1,000 and 10,000 units and volumes, compared per unit: linear, not quadratic.
#include "Engine/World.h"
#include "Features/UnitVolume/UnitFilters.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "HAL/IConsoleManager.h"
#include "HostEngineLoop.h"
#include "Misc/HostEnginePaths.h"
#include "RatioReporter.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{
	// Generates units and volumes by formula, then times the filter manager's two static passes
	// over them. The entry point fills the global arrays before it registers the benchmarks, and
	// the bodies only read them, so each iteration sees the same input. The filter pass and its
	// plain counterpart share GUnits and each report how many units they kept, which shows whether
	// they still apply the same rule. The matching pass runs on a separate set of units and
	// volumes for each size, looked up by that size.
	constexpr int32 FilterUnits = 10000;
	const int32 MatchSizes[] = {1000, 10000};

	TArray<FUnitData> GUnits;
	TArray<UUnitFilter*> GFilters;
	std::map<int32, TArray<FUnitData>> GMatchUnits;
	std::map<int32, TArray<AUnitVolumeActor*>> GMatchVolumes;

	// Every field follows from Index alone, so runs are repeatable. The moduli differ, which mixes
	// the properties: rooms run from 1 to 5, areas from 40 to 159 and floors from 0 to 11. The
	// volume id is Index + 1, and the volumes built in the entry point rely on that offset.
	FUnitData MakeUnit(int32 Index)
	{
		FUnitData Unit;
		Unit.keycode = FString::Printf(TEXT("bench-unit-%d"), Index);
		Unit.displayname = FString::Printf(TEXT("Unit %d"), Index);
		Unit.volumeId = Index + 1;
		// Multiplying by 7919 scatters neighbouring units over the range from 100,000 to 499,999:
		// index 100 gives 791,900, which leaves 391,900 and a price of 491,900. The product fits
		// an int32 up to index 271,181.
		Unit.price = 100000.f + static_cast<float>((Index * 7919) % 400000);
		Unit.rooms = 1 + Index % 5;
		Unit.area = 40.f + static_cast<float>(Index % 120);
		Unit.availability = static_cast<EAvailabilityState>(Index % 4);
		Unit.phase = Index % 3 == 0 ? TEXT("Fase 2") : TEXT("Fase 1");
		Unit.homeAddress.floor = Index % 12;
		return Unit;
	}

	void BuildFilters()
	{
		// PlainLoop repeats these bounds and values by hand, so a change here has to be made there
		// too, or the ratio compares different work.
		GFilters = {
			UUnitFilter::FilterEnum(EUnitPropertySpecificFilter::EHPSpF_Availability, static_cast<uint8>(EAvailabilityState::EAS_Sold), EUnitFilterPassType::EHFPT_Include),
			UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Price, EUnitFilterPassType::EHFPT_Explicid, 150000.f, 420000.f),
			UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Rooms, EUnitFilterPassType::EHFPT_Explicid, 2.f, 4.f),
			UUnitFilter::FilterNumberRange(EUnitPropertyNumberFilter::EHPNF_Area, EUnitFilterPassType::EHFPT_Explicid, 50.f, 150.f),
			UUnitFilter::FilterMatchString(EUnitPropertyStringFilter::EHPSF_Phase, TEXT("fase 2"), EUnitFilterPassType::EHFPT_Exclude),
		};
		for (UUnitFilter* Filter : GFilters)
		{
			// The global array is not visible to the garbage collector, so the root set is what
			// keeps the filters alive until the entry point releases them.
			Filter->AddToRoot();
		}
	}

	void FilterManagerPass(benchmark::State& State)
	{
		size_t Kept = 0;
		for (auto _ : State)
		{
			const TArray<FUnitData> Result = UUnitsFilterManager::FilterUnitDataWithFilters(GUnits, GFilters);
			Kept = Result.Num();
			benchmark::DoNotOptimize(Result.GetData());
		}
		State.counters["kept"] = static_cast<double>(Kept);
	}

	void PlainLoop(benchmark::State& State)
	{
		size_t Kept = 0;
		for (auto _ : State)
		{
			TArray<FUnitData> Result;
			// Room for every unit is taken up front, so no regrowth of the array is counted in the
			// anchor's time.
			Result.Reserve(GUnits.Num());
			for (const FUnitData& Unit : GUnits)
			{
				const bool bIncluded = Unit.availability == EAvailabilityState::EAS_Sold;
				const bool bExplicit = Unit.price >= 150000.f && Unit.price <= 420000.f && Unit.rooms >= 2 && Unit.rooms <= 4 && Unit.area >= 50.f && Unit.area <= 150.f;
				const bool bExcluded = Unit.phase.Equals(TEXT("fase 2"), ESearchCase::IgnoreCase);
				// An included unit is kept whatever the other filters say; the rest must pass all
				// three ranges and not be excluded. Unit 11 (187,109, 2 rooms, area 51, Fase 1) is
				// kept on its ranges. Unit 21 (266,299, 2 rooms, area 61) also fits them but is in
				// Fase 2, so only being sold would keep it.
				if (bIncluded || (bExplicit && !bExcluded))
				{
					Result.Add(Unit);
				}
			}
			Kept = Result.Num();
			benchmark::DoNotOptimize(Result.GetData());
		}
		State.counters["kept"] = static_cast<double>(Kept);
	}

	void MatchUnitsToVolumes(benchmark::State& State, int32 Size)
	{
		const TArray<FUnitData>& Units = GMatchUnits[Size];
		const TArray<AUnitVolumeActor*>& Volumes = GMatchVolumes[Size];
		int32 Matched = 0;
		for (auto _ : State)
		{
			const TArray<AUnitVolumeActor*> Result = UUnitsFilterManager::FilteredUnitVolumesFromUnitData(Units, Volumes);
			Matched = Result.Num();
			benchmark::DoNotOptimize(Result.GetData());
		}
		State.counters["matched"] = static_cast<double>(Matched);
		State.SetItemsProcessed(State.iterations() * Size);
	}
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	HostEngine::FScopedTempProjectDir Project;
	FHostEngineLoop Engine;
	FHostEngineParams Params;
	Params.ProjectDir = Project.GetDir();
	Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
	Params.Modules.Add(TEXT("QuorvaneSDK"));
	Params.Modules.Add(TEXT("QuorvanePro"));
	Params.bCreateGameWorld = true;
	if (!Engine.Init(Params) || Engine.GetGameWorld() == nullptr)
	{
		std::fprintf(stderr, "the engine did not start\n");
		return 1;
	}
	// A shipped project runs with the per-unit trace lines gated off; the benchmark measures the pass, not the log.
	if (IConsoleVariable* VerboseLevel = IConsoleManager::Get().FindConsoleVariable(TEXT("QuorvanePro.Log.VerboseLevel")))
	{
		// The lookup gives null when no such variable is registered, and the run then goes on with
		// logging as it stands.
		VerboseLevel->Set(3);
	}

	for (int32 Index = 0; Index < FilterUnits; ++Index)
	{
		GUnits.Add(MakeUnit(Index));
	}
	BuildFilters();
	UWorld* World = Engine.GetGameWorld();
	for (const int32 Size : MatchSizes)
	{
		TArray<FUnitData>& Units = GMatchUnits[Size];
		TArray<AUnitVolumeActor*>& Volumes = GMatchVolumes[Size];
		for (int32 Index = 0; Index < Size; ++Index)
		{
			Units.Add(MakeUnit(Index));
		}
		// Half the volumes name their unit by id, half by keycode in capitals; one in ten has no unit at all.
		for (int32 Index = 0; Index < Size; ++Index)
		{
			AUnitVolumeActor* Volume = World->SpawnActor<AUnitVolumeActor>();
			const bool bNoUnit = Index % 10 == 9;
			// Even volumes take the id of the unit at their own index. Odd ones take a keycode,
			// with -1 as an id no unit has: volume 3 names unit 93 as BENCH-UNIT-93, and volume 9
			// gets NONE-9. As 31 shares no factor with either size and keeps odd indices odd, no
			// unit is named twice, and 900 of 1,000 volumes name one.
			Volume->UnitVolumeIdentifier = Index % 2 == 0
				? FUnitVolumeUniqueIdentifier(bNoUnit ? Size + Index + 1 : Index + 1, FString())
				: FUnitVolumeUniqueIdentifier(-1, bNoUnit ? FString::Printf(TEXT("NONE-%d"), Index) : Units[(Index * 31) % Size].keycode.ToUpper());
			Volumes.Add(Volume);
		}
		benchmark::RegisterBenchmark(("MatchUnitsToVolumes/" + std::to_string(Size)).c_str(), &MatchUnitsToVolumes, Size)
			->Unit(benchmark::kMicrosecond);
	}
	benchmark::RegisterBenchmark("FilterManagerPass", &FilterManagerPass)->Unit(benchmark::kMicrosecond);
	benchmark::RegisterBenchmark("PlainLoop", &PlainLoop)->Unit(benchmark::kMicrosecond);

	FRatioReporter Reporter;
	Reporter.PrintRatio("FilterManagerPass", "PlainLoop", "Refiltering 10,000 units with five filters / plain loop", 3.0);
	// The last argument is the growth in size, which turns the times into a cost per unit. Ten
	// times the time gives 1.0, within the target of 1.3, while quadratic growth would take a
	// hundred times as long and give 10.
	Reporter.PrintRatio("MatchUnitsToVolumes/10000", "MatchUnitsToVolumes/1000", "Matching per unit, 10,000 to 10,000 / 1,000 to 1,000", 1.3, 10.0);
	for (UUnitFilter* Filter : GFilters)
	{
		Filter->RemoveFromRoot();
	}
	benchmark::Shutdown();
	Engine.Exit();
	return 0;
}
