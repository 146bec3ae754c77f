#pragma once

#include "CoreMinimal.h"
#include "Features/UnitVolume/UnitFilterCollection.h"
#include "Features/UnitVolume/UnitFilters.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "UObject/Object.h"
#include "UnitsFilterManager.generated.h"

class AUnitVolumeActor;
class AUnitVolumesManager;

/** The outcome of a filtering pass. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FUnitsFilterResult
{
	GENERATED_BODY()

	/** Number of volumes in FilteredUnitVolumes. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitsFilterApplyResult")
	int32 Selection = 0;

	/** Number of volumes that were considered. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitsFilterApplyResult")
	int32 Total = 0;

	/** The volumes whose units passed, each once, in the order of the volume list. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "UnitsFilterApplyResult")
	TArray<AUnitVolumeActor*> FilteredUnitVolumes;
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnClearAllFilters);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnFilterResultChanged, const FUnitsFilterResult&, FilterResult);

/**
 * Class to be created inside an event graph and used as the manager that applies comparative filters to the unit
 * volumes of the world. It combines the filters of its registered collections by their pass types, matches the
 * units that pass to the volumes and broadcasts the result.
 */
UCLASS(BlueprintType)
class QUORVANEPRO_API UUnitsFilterManager : public UObject
{
	GENERATED_BODY()

public:
	/** Request to every filter source to clear its filters. */
	UPROPERTY(BlueprintAssignable, Category = "UnitsFilterManager")
	FOnClearAllFilters OnClearAllFilters;

	/** A new filter result, after each pass. */
	UPROPERTY(BlueprintAssignable, Category = "UnitsFilterManager")
	FOnFilterResultChanged OnFilterResultChanged;

	/** Create UnitsFilterManager instance to handle filters */
	UFUNCTION(BlueprintCallable, Category = "UnitsFilterManager")
	static UUnitsFilterManager* CreateUnitsFilterManager();

	/** Lists the collection (once) and filters again whenever it changes; nothing is filtered now. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	void RegisterFilterCollection(UUnitFilterCollection* InFilterCollection);

	/** Forgets the collection; the current result stays until the next pass. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	void UnRegisterFilterCollection(UUnitFilterCollection* InFilterCollection);

	/** The units to filter from now on; nothing is filtered now. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	void SetUnitData(const TArray<FUnitData>& InUnitData);

	/** The volumes to match and show or hide from now on; nothing is filtered now. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	void SetUnitVolumeScene(const TArray<AUnitVolumeActor*>& InUnitVolumeScenes);

	/** Filters the units with every registered collection, keeps the result and broadcasts OnFilterResultChanged. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	FUnitsFilterResult ApplyFilterCollections();

	/** Shows the volumes of the current result and hides the others. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	void ApplyFilterResultToUnitActors();

	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	FUnitsFilterResult GetCurrentFilterResult() const { return CurrentFilterResult; }

	/** Broadcasts OnClearAllFilters; the sources clear their collections, which filters again. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	void ClearAllFilters();

	/** The units that pass: Include filters admit, failing an Explicid filter or passing an Exclude one drops. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	static TArray<FUnitData> FilterUnitDataWithFilters(const TArray<FUnitData>& InUnitData, const TArray<UUnitFilter*> InFilters);

	/** The volumes, in their order and each once, that some unit matches by volume id or by keycode. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	static TArray<AUnitVolumeActor*> FilteredUnitVolumesFromUnitData(const TArray<FUnitData>& InUnitData, TArray<AUnitVolumeActor*> InUnitVolumeActors);

	/** Apply filter in FUnitData array and set UnitVolumeScene visible or hidden */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	static FUnitsFilterResult ApplyFiltersToUnitVolume(const TArray<FUnitData>& Data, TArray<AUnitVolumeActor*> UnitVolumeScene, const TArray<UUnitFilter*>& Filters);

	/** The same over a volumes manager's units and volumes, whose visible list takes the result; a zero result without one. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager")
	static FUnitsFilterResult ApplyFiltersToUnitVolumeManager(AUnitVolumesManager* UnitVolumeManager, const TArray<UUnitFilter*>& Filters);

	/** Whole-number bounds of the property over the units, for a range slider; false when there is no range to offer. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager| Helpers")
	static bool GetUnitDataNumberRange(const TArray<FUnitData>& InUnitData, EUnitPropertyNumberFilter Property, float& OutMin, float& OutMax);

	/** Appends each distinct non-empty text of the property (ignoring case, as first written); true when any is listed. */
	UFUNCTION(BlueprintCallable, Category = "UniFilterManager| Helpers")
	static bool GetUnitDataStringsOptions(const TArray<FUnitData>& InUnitData, EUnitPropertyStringFilter Property, TArray<FString>& OutElements);

protected:
	void Received_FilterCollectionChanged();

private:
	UPROPERTY()
	TArray<UUnitFilterCollection*> FiltersCollection;

	UPROPERTY()
	FUnitsFilterResult CurrentFilterResult;

	UPROPERTY()
	TArray<FUnitData> NoFilteredUnitData;

	UPROPERTY()
	TArray<AUnitVolumeActor*> UnitVolumeScenes;
};
