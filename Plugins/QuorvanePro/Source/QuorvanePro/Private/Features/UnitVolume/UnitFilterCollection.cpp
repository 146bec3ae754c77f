/*
 * Holds a list of filters and runs unit data through them by way of the filter manager. Each
 * change to the list ends in NotifyChanged, which stays silent while bOnInitialization is set.
 */
#include "Features/UnitVolume/UnitFilterCollection.h"

#include "Features/UnitVolume/UnitsFilterManager.h"
#include "UObject/Package.h"

UUnitFilterCollection* UUnitFilterCollection::CreateUnitFilterCollection(TArray<UUnitFilter*> InFilters, bool bInitialization)
{
	UUnitFilterCollection* Collection = NewObject<UUnitFilterCollection>(GetTransientPackage());
	// Set before the filters go in, because ReplaceFilters already notifies through this flag.
	Collection->bOnInitialization = bInitialization;
	Collection->ReplaceFilters(MoveTemp(InFilters));
	return Collection;
}

void UUnitFilterCollection::AddFilter(UUnitFilter* InFilter)
{
	// Taken as given: a filter added twice is listed twice.
	FiltersList.Add(InFilter);
	NotifyChanged();
}

void UUnitFilterCollection::ClearFilter()
{
	FiltersList.Empty();
	NotifyChanged();
}

void UUnitFilterCollection::ReplaceFilters(TArray<UUnitFilter*> InFilters)
{
	FiltersList = MoveTemp(InFilters);
	NotifyChanged();
}

TArray<FUnitData> UUnitFilterCollection::FilterUnitDataWithFilters(const TArray<FUnitData>& InUnitData) const
{
	return UUnitsFilterManager::FilterUnitDataWithFilters(InUnitData, FiltersList);
}

void UUnitFilterCollection::NotifyChanged()
{
	if (!bOnInitialization)
	{
		OnFilterCollectionChanged.ExecuteIfBound();
	}
}
