#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "Features/UnitVolume/UnitsFilterManager.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QrvExteriorUnitList.generated.h"

class AUnitVolumeActor;
class UEditableText;
class UListView;
class UQrvExteriorUnitListObject;

/**
 * The visitor's list of the units the current filter lets through, searchable by display name and kept in step
 * with the selection of unit volumes in the level. Its Blueprint supplies the list view, the row widgets and,
 * optionally, the search field.
 */
UCLASS(Abstract, EditInlineNew, meta = (ToolTip = "Widget to display a list of units in the level. It's also integrated with UnitVolumeManager to use as selection."))
class QUORVANEPROUI_API UQrvExteriorUnitList : public UUserWidget
{
	GENERATED_BODY()

public:
	/** Typing here searches; without it the search works through FilterUnitList. */
	UPROPERTY(BlueprintReadOnly, Category = "QrvExteriorUnitList", meta = (BindWidgetOptional))
	TObjectPtr<UEditableText> SearchBox;

	/** Its items are the rows, one per unit volume of the last filter result. */
	UPROPERTY(BlueprintReadOnly, Category = "QrvExteriorUnitList", meta = (BindWidget))
	TObjectPtr<UListView> ListViewContainer;

	/**
	 * Shows the stored rows whose unit's display name contains the text, ignoring case; an empty text shows every
	 * stored row. Raises OnRefreshListViewNum.
	 */
	UFUNCTION(BlueprintCallable, Category = "QrvExteriorUnitList")
	void FilterUnitList(const FText& InSearchText);

	/** Shows every stored row again; the text in the search field stays as it is. */
	UFUNCTION(BlueprintCallable, Category = "QrvExteriorUnitList")
	void ClearSearchFilter();

	/** The rows shown changed (a new filter result or a search); the Blueprint may show their count. */
	UFUNCTION(BlueprintImplementableEvent, Category = "QrvExteriorUnitList")
	void OnRefreshListViewNum();

	/** Every row of the last fill, in fill order. */
	const TArray<UQrvExteriorUnitListObject*>& GetStoredList() const { return StoredList; }

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativeConstruct() override;
	/** Lets go of the list view's selection, so that the next construction binds it once again. */
	virtual void NativeDestruct() override;
	/** Wheel turns over the list stop here, so they never move the camera behind it. */
	virtual FReply NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;

	UFUNCTION()
	void ReceivedSearchBoxChange(const FText& Text);

	UFUNCTION()
	void ReceivedUnitVolumeUpdateData(const TArray<FUnitData>& InUnitData);

	UFUNCTION()
	void Received_FilterResult(const FUnitsFilterResult& FilterResult);

	UFUNCTION()
	void ReceivedUnitVolumeSelectionChange(const TArray<AUnitVolumeActor*>& UnitVolumes);

	UFUNCTION()
	void ReceivedUnitVolumeSelectionClear();

	/** One row per volume of the filter manager's current result. */
	void FillListItems();
	void ReceivedItemSelectedChange(UObject* Item);

private:
	UPROPERTY()
	TArray<UQrvExteriorUnitListObject*> StoredList;
};
