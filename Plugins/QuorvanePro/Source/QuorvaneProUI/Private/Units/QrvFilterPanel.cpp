/*
 * Connects a set of filter widgets to the unit filter manager. Incoming unit data is handed to the
 * widgets, whose filters are then gathered into one collection registered with that manager; a
 * later change in any widget gathers them all again. Results come back through the manager's event
 * and go to the panel's display hook. The manager is looked up once on initialisation, so without
 * one the panel stays unconnected.
 */
#include "Units/QrvFilterPanel.h"

#include "Features/UnitVolume/UnitFilterCollection.h"
#include "Features/UnitVolume/UnitFilters.h"
#include "Features/UnitVolume/UnitVolumesManager.h"
#include "Units/QrvFilterComponent.h"

UQrvFilterPanel::UQrvFilterPanel(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
}

void UQrvFilterPanel::NativeOnInitialized()
{
	Super::NativeOnInitialized();
	FindUVManagerFromScene();
}

void UQrvFilterPanel::NativeConstruct()
{
	Super::NativeConstruct();
}

void UQrvFilterPanel::FindUVManagerFromScene()
{
	UnitVolumesManager = AUnitVolumesManager::GetUnitVolumesManager(this);
	if (UnitVolumesManager == nullptr)
	{
		return;
	}
	// Bound before the filter manager is checked, so unit data still reaches the widgets when
	// there is no filter manager.
	UnitVolumesManager->OnUnitDataReceive.AddDynamic(this, &UQrvFilterPanel::Received_OnUnitManagerData);
	FilterManager = UnitVolumesManager->GetUnitFilterManager();
	if (FilterManager == nullptr)
	{
		return;
	}
	// A collection that was set beforehand is kept and registered as it is.
	if (FilterCollection == nullptr)
	{
		// Silent until the first unit data: the components' first filters then enter without a filtering pass.
		FilterCollection = UUnitFilterCollection::CreateUnitFilterCollection({}, true);
	}
	FilterManager->RegisterFilterCollection(FilterCollection);
	FilterManager->OnFilterResultChanged.AddDynamic(this, &UQrvFilterPanel::Received_OnFilterResult);
	FilterManager->OnClearAllFilters.AddDynamic(this, &UQrvFilterPanel::Received_OnClearAllFilters);
}

void UQrvFilterPanel::SetFiltersWidgets(TArray<UQrvFilterComponent*> InFiltersWidgets)
{
	FiltersWidgets = InFiltersWidgets;
	for (UQrvFilterComponent* Component : FiltersWidgets)
	{
		if (Component)
		{
			Component->OnFiltersChanged.AddDynamic(this, &UQrvFilterPanel::Received_OnFilterChange);
		}
	}
}

// An empty widget slot adds a null filter instead of being skipped, so filter number i belongs to
// widget number i and the array keeps the length of FiltersWidgets.
TArray<UUnitFilter*> UQrvFilterPanel::GatherUnitFilters()
{
	TArray<UUnitFilter*> Filters;
	for (UQrvFilterComponent* Component : FiltersWidgets)
	{
		Filters.Add(Component ? Component->GetBuildUnitFilter() : nullptr);
	}
	return Filters;
}

void UQrvFilterPanel::CommitFilters(TArray<UUnitFilter*> InFilters)
{
	// An empty array is ignored, so a panel without widgets does not wipe the filters already in
	// the collection.
	if (FilterCollection && !InFilters.IsEmpty())
	{
		FilterCollection->ReplaceFilters(InFilters);
	}
}

void UQrvFilterPanel::ResetFilters()
{
	for (UQrvFilterComponent* Component : FiltersWidgets)
	{
		if (Component)
		{
			// Only tells the widgets to reset; nothing is committed here, so the collection
			// changes when a widget reports its new value.
			Component->OnFilterReset();
		}
	}
}

// Stores the data and can show it in the widgets, but unlike Received_OnUnitManagerData it does
// not replace the collection's filters.
void UQrvFilterPanel::SetUnitData(const TArray<FUnitData>& InUnitData, bool bRefreshPanel)
{
	UnitDataList = InUnitData;
	if (bRefreshPanel)
	{
		RefreshPanel();
	}
}

TArray<AUnitVolumeActor*> UQrvFilterPanel::GetUnitVolumeActorsFromFilters()
{
	return FilterManager ? FilterManager->GetCurrentFilterResult().FilteredUnitVolumes : TArray<AUnitVolumeActor*>();
}

void UQrvFilterPanel::SetReactivityFilters(bool bReactive)
{
}

void UQrvFilterPanel::RefreshPanel()
{
	for (UQrvFilterComponent* Component : FiltersWidgets)
	{
		if (Component)
		{
			// Each widget gets the full unit list, not the filtered one.
			Component->OnFilterUnitData(UnitDataList);
		}
	}
}

void UQrvFilterPanel::Received_OnFilterChange()
{
	// All filters are built again for one change, so the collection receives a complete set and
	// not a single difference.
	CommitFilters(GatherUnitFilters());
}

void UQrvFilterPanel::Received_OnFilterResult(const FUnitsFilterResult& FilterResult)
{
	OnFilterDataUpdated(FilterResult.Selection, FilterResult.Total);
}

void UQrvFilterPanel::Received_OnUnitManagerData(const TArray<FUnitData>& InUnitData)
{
	UnitDataList = InUnitData;
	// The widgets must see the new data first, because the filters gathered below are built by
	// them.
	RefreshPanel();
	OnUnitDataUpdated();
	if (FilterCollection)
	{
		// Goes straight to the collection, so an empty set replaces the filters here too, which
		// CommitFilters would not allow.
		FilterCollection->ReplaceFilters(GatherUnitFilters());
		// True only until initialisation is finished. Ending it after the filters are in place
		// lets the first filtering pass work with the full set; later data skips this step.
		if (FilterCollection->IsOnInitialization())
		{
			FilterCollection->FinishInitialization();
		}
	}
}

void UQrvFilterPanel::Received_OnClearAllFilters()
{
	// The manager's request to clear is passed to the widgets, so that what they show does not
	// stay behind the cleared filters.
	ResetFilters();
}
