/*
 * Decides which unit volumes pass a set of filters. A pass first reduces the unit list by filter
 * type, then maps the remaining units to volumes, and reports those volumes with their count and
 * the total. ApplyFilterCollections runs it on the stored units, volumes and registered
 * collections, keeps the result and broadcasts it, while ApplyFiltersToUnitVolume takes its input
 * as arguments and sets visibility itself. The setters only store data, so a new pass has to be
 * started after them.
 */
#include "Features/UnitVolume/UnitsFilterManager.h"

#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitVolumeMatching.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "Logging/StructuredLog.h"
#include "Math/NumericLimits.h"
#include "QuorvaneProLog.h"
#include "UObject/Package.h"

namespace
{
	bool ShouldTraceFiltering()
	{
		// Both the plugin's own log level and the engine's verbosity for the category must allow
		// the trace.
		return QuorvaneProLog::ShouldLog(2) && !LogQuorvanePro.IsSuppressed(ELogVerbosity::Log);
	}

	/** The filters of one pass type that take part: present and switched on, in their order. */
	TArray<const UUnitFilter*> FiltersOfPassType(const TArray<UUnitFilter*>& Filters, EUnitFilterPassType PassType)
	{
		TArray<const UUnitFilter*> Selected;
		for (const UUnitFilter* Filter : Filters)
		{
			if (Filter != nullptr && Filter->bEnableFilter && Filter->GetPassType() == PassType)
			{
				Selected.Add(Filter);
			}
		}
		return Selected;
	}
}

UUnitsFilterManager* UUnitsFilterManager::CreateUnitsFilterManager()
{
	// The transient package keeps the object out of saved levels. It does not keep the object
	// alive: the caller must hold it in a reference the garbage collector sees.
	return NewObject<UUnitsFilterManager>(GetTransientPackage());
}

void UUnitsFilterManager::RegisterFilterCollection(UUnitFilterCollection* InFilterCollection)
{
	if (InFilterCollection == nullptr)
	{
		return;
	}
	FiltersCollection.AddUnique(InFilterCollection);
	// The delegate holds a single binding, so a collection reports to the manager that registered
	// it last. Registering does not run a pass; the filters count from the next one.
	InFilterCollection->OnFilterCollectionChanged.BindUObject(this, &UUnitsFilterManager::Received_FilterCollectionChanged);
}

void UUnitsFilterManager::UnRegisterFilterCollection(UUnitFilterCollection* InFilterCollection)
{
	if (InFilterCollection == nullptr)
	{
		return;
	}
	// The last result still reflects the removed filters until another pass runs.
	InFilterCollection->OnFilterCollectionChanged.Unbind();
	FiltersCollection.Remove(InFilterCollection);
}

void UUnitsFilterManager::Received_FilterCollectionChanged()
{
	ApplyFilterCollections();
}

void UUnitsFilterManager::SetUnitData(const TArray<FUnitData>& InUnitData)
{
	NoFilteredUnitData = InUnitData;
}

void UUnitsFilterManager::SetUnitVolumeScene(const TArray<AUnitVolumeActor*>& InUnitVolumeScenes)
{
	UnitVolumeScenes = InUnitVolumeScenes;
}

TArray<FUnitData> UUnitsFilterManager::FilterUnitDataWithFilters(const TArray<FUnitData>& InUnitData, const TArray<UUnitFilter*> InFilters)
{
	// The gate is read once: the pass runs on the game thread, where the variable cannot change meanwhile.
	const bool bTrace = ShouldTraceFiltering();
	if (bTrace)
	{
		UE_LOGFMT(LogQuorvanePro, Log, "FilterManager: Filtering UnitData = {data}", ("data", InUnitData.Num()));
		UE_LOGFMT(LogQuorvanePro, Log, "FilterManager: Filters = {data}", ("data", InFilters.Num()));
	}
	// The three types rank Include, then Explicit, then Exclude. Take 10 units: 2 pass an Include
	// filter and are kept at once; of the other 8, 5 pass all Explicit filters; 1 of those 5
	// matches an Exclude filter. That leaves 2 + 4 = 6 units, in their input order.
	const TArray<const UUnitFilter*> Explicit = FiltersOfPassType(InFilters, EUnitFilterPassType::EHFPT_Explicid);
	const TArray<const UUnitFilter*> Exclude = FiltersOfPassType(InFilters, EUnitFilterPassType::EHFPT_Exclude);
	const TArray<const UUnitFilter*> Include = FiltersOfPassType(InFilters, EUnitFilterPassType::EHFPT_Include);

	TArray<FUnitData> Kept;
	Kept.Reserve(InUnitData.Num());
	for (const FUnitData& Unit : InUnitData)
	{
		const auto Passes = [&Unit](const UUnitFilter* Filter) { return Filter->HasPassFilter(Unit); };
		// ContainsByPredicate is false for an empty list, so a type without active filters has no
		// effect, and with no filters at all every unit is kept.
		if (Include.ContainsByPredicate(Passes))
		{
			if (bTrace)
			{
				UE_LOGFMT(LogQuorvanePro, Log, "FilterManager: + Include UnitData: {data}", ("data", Unit.displayname));
			}
			Kept.Add(Unit);
		}
		else if (Explicit.ContainsByPredicate([&Passes](const UUnitFilter* Filter) { return !Passes(Filter); }))
		{
			if (bTrace)
			{
				UE_LOGFMT(LogQuorvanePro, Log, "FilterManager: - Explicit UnitData: {data}", ("data", Unit.displayname));
			}
		}
		else if (Exclude.ContainsByPredicate(Passes))
		{
			if (bTrace)
			{
				UE_LOGFMT(LogQuorvanePro, Log, "FilterManager: - Excluded UnitData: {data}", ("data", Unit.displayname));
			}
		}
		else
		{
			if (bTrace)
			{
				UE_LOGFMT(LogQuorvanePro, Log, "FilterManager: + Pass all filters UnitData: {data}", ("data", Unit.displayname));
			}
			Kept.Add(Unit);
		}
	}
	return Kept;
}

TArray<AUnitVolumeActor*> UUnitsFilterManager::FilteredUnitVolumesFromUnitData(const TArray<FUnitData>& InUnitData, TArray<AUnitVolumeActor*> InUnitVolumeActors)
{
	// The matcher refers to InUnitData without copying it, which holds because it lives no longer
	// than this call.
	const FUnitVolumeMatcher Matcher(InUnitData);
	TArray<AUnitVolumeActor*> Matched;
	Matched.Reserve(InUnitVolumeActors.Num());
	TSet<const AUnitVolumeActor*> Seen;
	Seen.Reserve(InUnitVolumeActors.Num());
	for (AUnitVolumeActor* Volume : InUnitVolumeActors)
	{
		// Each volume is returned once, in input order: A, B, A gives A, B when both match.
		if (Volume == nullptr || Seen.Contains(Volume))
		{
			continue;
		}
		if (Matcher.FindFirstUnitIndex(Volume->UnitVolumeIdentifier) != INDEX_NONE)
		{
			Seen.Add(Volume);
			Matched.Add(Volume);
		}
	}
	return Matched;
}

FUnitsFilterResult UUnitsFilterManager::ApplyFilterCollections()
{
	TArray<UUnitFilter*> Filters;
	for (const UUnitFilterCollection* Collection : FiltersCollection)
	{
		if (Collection)
		{
			Filters.Append(Collection->GetFiltersView());
		}
	}
	const TArray<FUnitData> Kept = FilterUnitDataWithFilters(NoFilteredUnitData, Filters);
	// The result is stored before the broadcast, because a listener may call
	// ApplyFilterResultToUnitActors, which reads it. With 12 volumes of which 5 match a kept unit,
	// Selection is 5 and Total is 12. With no units stored, no volume matches.
	CurrentFilterResult.FilteredUnitVolumes = FilteredUnitVolumesFromUnitData(Kept, UnitVolumeScenes);
	CurrentFilterResult.Selection = CurrentFilterResult.FilteredUnitVolumes.Num();
	CurrentFilterResult.Total = UnitVolumeScenes.Num();
	if (OnFilterResultChanged.IsBound())
	{
		OnFilterResultChanged.Broadcast(CurrentFilterResult);
	}
	return CurrentFilterResult;
}

void UUnitsFilterManager::ApplyFilterResultToUnitActors()
{
	// Works from the last stored result and does not filter again. Volumes in the scene list but
	// not in the result are hidden, so an empty result hides them all.
	const TSet<AUnitVolumeActor*> Shown(CurrentFilterResult.FilteredUnitVolumes);
	for (AUnitVolumeActor* Volume : UnitVolumeScenes)
	{
		if (IsValid(Volume))
		{
			Volume->SetUnitVolumeVisibility(Shown.Contains(Volume));
		}
	}
}

void UUnitsFilterManager::ClearAllFilters()
{
	// Only announces the request: the filters, the stored result and the visibility of the volumes
	// are not changed here.
	if (OnClearAllFilters.IsBound())
	{
		OnClearAllFilters.Broadcast();
	}
}

// Leaves the manager's stored units, volumes and result alone and broadcasts nothing, so it can
// serve a one-time pass over other data.
FUnitsFilterResult UUnitsFilterManager::ApplyFiltersToUnitVolume(const TArray<FUnitData>& Data, TArray<AUnitVolumeActor*> UnitVolumeScene, const TArray<UUnitFilter*>& Filters)
{
	FUnitsFilterResult Result;
	// The filtered list is a temporary that lasts until the outer call returns, as long as the
	// matcher inside needs it.
	Result.FilteredUnitVolumes = FilteredUnitVolumesFromUnitData(FilterUnitDataWithFilters(Data, Filters), UnitVolumeScene);
	Result.Selection = Result.FilteredUnitVolumes.Num();
	Result.Total = UnitVolumeScene.Num();
	const TSet<AUnitVolumeActor*> Shown(Result.FilteredUnitVolumes);
	for (AUnitVolumeActor* Volume : UnitVolumeScene)
	{
		if (IsValid(Volume))
		{
			Volume->SetUnitVolumeVisibility(Shown.Contains(Volume));
		}
	}
	return Result;
}

FUnitsFilterResult UUnitsFilterManager::ApplyFiltersToUnitVolumeManager(AUnitVolumesManager* UnitVolumeManager, const TArray<UUnitFilter*>& Filters)
{
	if (UnitVolumeManager == nullptr)
	{
		return FUnitsFilterResult();
	}
	const FUnitsFilterResult Result = ApplyFiltersToUnitVolume(UnitVolumeManager->GetUnitDataFromManager(), UnitVolumeManager->GetUnitVolumesList(), Filters);
	// The pass sets visibility on the volumes directly, so the volume manager has to be told which
	// ones are shown.
	UnitVolumeManager->SetVisibleVolumes(Result.FilteredUnitVolumes);
	return Result;
}

bool UUnitsFilterManager::GetUnitDataNumberRange(const TArray<FUnitData>& InUnitData, EUnitPropertyNumberFilter Property, float& OutMin, float& OutMax)
{
	// The start values lie far apart and reversed, so that the first ordinary value replaces both.
	// For an empty list they are what the caller gets back, along with false.
	OutMin = 1000000000.f;
	OutMax = -1000000000.f;
	// An empty list has no range: the start values would otherwise pass as one.
	if (InUnitData.IsEmpty())
	{
		return false;
	}
	// Out-of-range values truncate to the lowest 32-bit integer, as a float-to-int conversion does on the platforms
	// the product ships on; written out here because in C++ it is undefined.
	const auto Truncate = [](float Value) -> int32
	{
		// The negated test also catches NaN, for which both comparisons are false. As a float the
		// lower bound rounds to -2147483648; that exact value lands here too and still gives the
		// same number.
		if (!(Value > -2147483649.f && Value < 2147483648.f))
		{
			return MIN_int32;
		}
		return static_cast<int32>(Value);
	};
	bool bIsFloat = false;
	// The conversion also fills bIsFloat, which the property look-up in the loop needs, so it has
	// to come first.
	const EUnitPropertyFilter General = UFilterNumber::ConvertPropNumberToPropFilter(Property, bIsFloat);
	for (const FUnitData& Unit : InUnitData)
	{
		// Fractions are cut off, not rounded: values of 2.7 and 9.9 give a range of 2 to 9.
		const int32 Value = Truncate(UUnitFilterUtils::GetUnitPropertyFloat(Unit, General, bIsFloat));
		OutMin = static_cast<float>(FMath::Min(Truncate(OutMin), Value));
		OutMax = static_cast<float>(FMath::Max(Truncate(OutMax), Value));
	}
	// True only for a usable range: equal ends, as with a single unit, or two negative ends give
	// false, though OutMin and OutMax are still filled.
	return OutMin != OutMax && (OutMin >= 0.f || OutMax >= 0.f);
}

bool UUnitsFilterManager::GetUnitDataStringsOptions(const TArray<FUnitData>& InUnitData, EUnitPropertyStringFilter Property, TArray<FString>& OutElements)
{
	const EUnitPropertyFilter General = UUnitFilterString::ConvertPropStringToPropFilter(Property);
	for (const FUnitData& Unit : InUnitData)
	{
		FString Value = UUnitFilterUtils::GetUnitPropertyString(Unit, General);
		// The first spelling wins: "Garden" followed by "garden" yields only "Garden". OutElements
		// is not cleared, so entries the caller passed in also block duplicates and make the
		// result true.
		if (!Value.IsEmpty() && !OutElements.ContainsByPredicate([&Value](const FString& Element) { return Element.Equals(Value, ESearchCase::IgnoreCase); }))
		{
			OutElements.Add(MoveTemp(Value));
		}
	}
	return !OutElements.IsEmpty();
}
