#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QrvFilterPanel.generated.h"

class AUnitVolumeActor;
class AUnitVolumesManager;
class UQrvFilterComponent;
class UUnitFilter;
class UUnitFilterCollection;

/**
 * The panel of filter components: it owns one filter collection registered with the level's units filter manager,
 * commits the components' filters to it whenever one of them changes, hands the unit data to the components for
 * their ranges and options, and resets them when every filter is cleared.
 */
UCLASS(Abstract, EditInlineNew)
class QUORVANEPROUI_API UQrvFilterPanel : public UUserWidget
{
	GENERATED_BODY()

public:
	UQrvFilterPanel(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** For derived Blueprints that look for their components themselves; the panel takes them from SetFiltersWidgets. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneFilterPanelUW")
	bool bScanForFilters = false;

	/** Stores the components, in this order, and listens to each one's changes. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneFiltersPanelUW")
	void SetFiltersWidgets(TArray<UQrvFilterComponent*> InFiltersWidgets);

	/** Each component's filter, in component order; a component that builds none gives a none entry. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneFiltersPanelUW")
	TArray<UUnitFilter*> GatherUnitFilters();

	/** Replaces the collection's filters, which filters the units again; nothing for an empty array or without a collection. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneFiltersPanelUW")
	void CommitFilters(TArray<UUnitFilter*> InFilters);

	/** Every component returns to its default state (OnFilterReset), in order. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneFiltersPanelUW")
	void ResetFilters();

	/** Stores the unit data and, when asked, hands it to every component. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneFiltersPanelUW")
	void SetUnitData(const TArray<FUnitData>& InUnitData, bool bRefreshPanel = true);

	/** The volumes of the filter manager's current result; empty without a filter manager. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneFiltersPanelUW")
	TArray<AUnitVolumeActor*> GetUnitVolumeActorsFromFilters();

	/** Has no effect: the panel commits each change of a component at once. */
	UFUNCTION(Category = "QuorvaneFiltersPanelUW")
	void SetReactivityFilters(bool bReactive);

	/** A new filter result: how many volumes pass of how many. */
	UFUNCTION(BlueprintImplementableEvent, Category = "QuorvaneFiltersPanel")
	void OnFilterDataUpdated(int32 SelectionNum, int32 TotalNum);

	/** New unit data arrived and was handed to the components. */
	UFUNCTION(BlueprintImplementableEvent, Category = "QuorvaneFiltersPanel")
	void OnUnitDataUpdated();

	const TArray<UQrvFilterComponent*>& GetFiltersWidgets() const { return FiltersWidgets; }
	UUnitFilterCollection* GetFilterCollection() const { return FilterCollection; }

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativeConstruct() override;

	UFUNCTION()
	void Received_OnFilterChange();

	UFUNCTION()
	void Received_OnFilterResult(const FUnitsFilterResult& FilterResult);

	UFUNCTION()
	void Received_OnUnitManagerData(const TArray<FUnitData>& InUnitData);

	UFUNCTION()
	void Received_OnClearAllFilters();

	void FindUVManagerFromScene();
	void RefreshPanel();

private:
	UPROPERTY(Instanced)
	TArray<UQrvFilterComponent*> FiltersWidgets;

	UPROPERTY()
	TObjectPtr<AUnitVolumesManager> UnitVolumesManager;

	UPROPERTY()
	TArray<FUnitData> UnitDataList;

	UPROPERTY()
	TObjectPtr<UUnitsFilterManager> FilterManager;

	UPROPERTY()
	TObjectPtr<UUnitFilterCollection> FilterCollection;
};
