// Objects of the unit-volume tests that record what they hear.
#pragma once

#include "CoreMinimal.h"
#include "Features/UnitVolume/UnitVolumeAction.h"
#include "Features/UnitVolume/UnitVolumeActor.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "UObject/Object.h"
#include "UnitVolumeTestTypes.generated.h"

/** A volume's action that writes each event it gets as "Data:keycode", "Selection:1" or "Visibility:0". */
UCLASS()
class UTestUnitVolumeAction : public UUnitVolumeAction
{
	GENERATED_BODY()

public:
	// Entries stand in order of arrival and nothing here empties them, so a test interested in
	// later events has to reset the array first.
	TArray<FString> Events;

	virtual void OnUnitVolumeUpdateData_Implementation(AUnitVolumeActor* UnitVolume, const FUnitData& NewData) override
	{
		// Of the unit's data only the keycode is kept: keycode "A1" becomes "Data:A1", and updates
		// that differ in other fields look the same.
		Events.Add(TEXT("Data:") + NewData.keycode);
	}
	virtual void OnUnitVolumeSelection_Implementation(AUnitVolumeActor* UnitVolume, bool bIsSelected) override
	{
		Events.Add(FString::Printf(TEXT("Selection:%d"), bIsSelected ? 1 : 0));
	}
	virtual void OnUnitVolumeVisibilityChanged_Implementation(AUnitVolumeActor* UnitVolume, bool bIsVisible) override
	{
		Events.Add(FString::Printf(TEXT("Visibility:%d"), bIsVisible ? 1 : 0));
	}
};

/** Listens to volumes, volume managers and filter managers, keeping what each event carried. */
UCLASS()
class UUnitVolumeTestListener : public UObject
{
	GENERATED_BODY()

public:
	// Shared by the volume selection, clear and clear-all-filters handlers, so their relative
	// order can be checked; the order against the other three arrays is not kept.
	TArray<FString> Events;
	// One entry per broadcast, an empty selection included. The pointers do not keep the volumes
	// alive for the garbage collector.
	TArray<TArray<AUnitVolumeActor*>> Selections;
	TArray<FUnitsFilterResult> Results;
	// Holds the number of units in each broadcast, so an empty one leaves a 0 and differs from
	// none at all.
	TArray<int32> DataReceived;

	UFUNCTION()
	void OnVolumeSelection(AUnitVolumeActor* UnitVolume, bool bSelected)
	{
		// A null volume is written as "None:1" or "None:0" instead of being dereferenced.
		Events.Add(FString::Printf(TEXT("%s:%d"), UnitVolume ? *UnitVolume->GetName() : TEXT("None"), bSelected ? 1 : 0));
	}

	UFUNCTION()
	void OnSelectionChange(const TArray<AUnitVolumeActor*>& UnitVolumes) { Selections.Add(UnitVolumes); }

	UFUNCTION()
	void OnSelectionClear() { Events.Add(TEXT("Clear")); }

	UFUNCTION()
	void OnUnitData(const TArray<FUnitData>& UnitData) { DataReceived.Add(UnitData.Num()); }

	UFUNCTION()
	void OnFilterResult(const FUnitsFilterResult& FilterResult) { Results.Add(FilterResult); }

	UFUNCTION()
	void OnClearAllFilters() { Events.Add(TEXT("ClearAllFilters")); }
};
