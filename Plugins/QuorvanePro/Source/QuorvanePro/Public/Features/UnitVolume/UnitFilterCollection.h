#pragma once

#include "CoreMinimal.h"
#include "Features/UnitVolume/UnitFilters.h"
#include "UObject/Object.h"
#include "UnitFilterCollection.generated.h"

DECLARE_DELEGATE(FOnFilterCollectionChanged);

/**
 * The filters of one source (a filter panel), registered with the units filter manager. While initialising, its
 * filters change silently; once live, every change tells the manager, which filters again.
 */
UCLASS(Transient)
class QUORVANEPRO_API UUnitFilterCollection : public UObject
{
	GENERATED_BODY()

public:
	/** Creates and initializes a UUnitFilterCollection instance with the given filters and initialization flag. */
	UFUNCTION(BlueprintPure, BlueprintCallable, Category = "UnitFilterManager|UnitFilterManager")
	static UUnitFilterCollection* CreateUnitFilterCollection(TArray<UUnitFilter*> InFilters, bool bInitialization);

	/** Ends the silent phase: from now on each change of the filters is reported. Reports nothing by itself. */
	UFUNCTION(BlueprintCallable, Category = "UnitFilterManager|UnitFilterManager")
	void FinishInitialization() { bOnInitialization = false; }

	UFUNCTION(BlueprintPure, Category = "UnitFilterManager|UnitFilterManager")
	bool IsOnInitialization() const { return bOnInitialization; }

	void AddFilter(UUnitFilter* InFilter);
	void ClearFilter();
	void ReplaceFilters(TArray<UUnitFilter*> InFilters);
	TArray<UUnitFilter*> GetFilters() const { return FiltersList; }
	const TArray<UUnitFilter*>& GetFiltersView() const { return FiltersList; }

	/** The units that this collection's filters alone keep. */
	TArray<FUnitData> FilterUnitDataWithFilters(const TArray<FUnitData>& InUnitData) const;

	/** Executed after each change of the filters once the collection is live. */
	FOnFilterCollectionChanged OnFilterCollectionChanged;

private:
	void NotifyChanged();

	UPROPERTY()
	TArray<UUnitFilter*> FiltersList;

	bool bOnInitialization = false;
};
