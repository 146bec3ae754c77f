#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QrvFilterComponent.generated.h"

class UUnitFilter;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnFiltersChanged);

/**
 * One criterion of a filter panel (a slider, a set of check boxes...): its Blueprint builds a unit filter from the
 * current value and calls FilterValueHasChange when the visitor changes it.
 */
UCLASS(Abstract, EditInlineNew)
class QUORVANEPROUI_API UQrvFilterComponent : public UUserWidget
{
	GENERATED_BODY()

public:
	/** The component's value changed; the filter panel listens. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneFilterUW")
	FOnFiltersChanged OnFiltersChanged;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneFilterUW", meta = (ToolTip = "Call this method when the filter has changed. The value should be set by GetBuildUnitFilter() to build the filter"))
	void FilterValueHasChange();

	UFUNCTION(BlueprintImplementableEvent, Category = "QuorvaneFilterUW", meta = (ToolTip = "Return a Unit filter to be applied into the Filter Manager"))
	UUnitFilter* GetBuildUnitFilter();

	UFUNCTION(BlueprintImplementableEvent, Category = "QuorvaneFilterUW", meta = (ToolTip = "This is called when the filter should be reset"))
	void OnFilterReset();

	UFUNCTION(BlueprintImplementableEvent, Category = "QuorvaneFilterUW", meta = (ToolTip = "When the data is updated return the new list in case this filter need to get values like min and max for slider"))
	void OnFilterUnitData(const TArray<FUnitData>& UpdateData);

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativePreConstruct() override;
};
