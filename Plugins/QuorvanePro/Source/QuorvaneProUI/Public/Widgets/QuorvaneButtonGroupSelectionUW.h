#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QuorvaneButtonGroupSelectionUW.generated.h"

class UPanelWidget;
class UQuorvaneButtonUW;

/**
 * The base of a button-bar Blueprint: at construction it gathers the button widgets among the direct children of
 * its panel "ButtonsContainer" and keeps at most one of them as its selection, reported by index and ID.
 */
UCLASS(Abstract, EditInlineNew)
class QUORVANEPROUI_API UQuorvaneButtonGroupSelectionUW : public UUserWidget
{
	GENERATED_BODY()

public:
	DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnSelectionChange, int32, SelectionIndex, const FName&, ButtonSelected);
	DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnClearSelection);

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "QuorvaneButtonGroupSelectionUW", meta = (BindWidget))
	TObjectPtr<UPanelWidget> ButtonsContainer;

	/** The member button widgets, in scan order. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "QuorvaneButtonGroupSelectionUW")
	TArray<TObjectPtr<UQuorvaneButtonUW>> ButtonList;

	/** The bar has no selection any more. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneButtonGroupSelectionUW")
	FOnClearSelection OnClearSelection;

	/** A member became the selection: its position in ButtonList (-1 when not listed) and its ID. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneButtonGroupSelectionUW")
	FOnSelectionChange OnSelectionChange;

	/** Forgets the selection, unselects every member and broadcasts OnClearSelection. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButtonGroupSelectionUW")
	void ClearAllButtonSelection();

	/** The selected member's ID; None without a selection. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QuorvaneButtonGroupSelectionUW")
	FName GetSelectedButtonID() const;

	/** The selected member's position in ButtonList; -1 without a selection or when it is not listed. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QuorvaneButtonGroupSelectionUW")
	int32 GetSelectedButtonIndex() const;

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QuorvaneButtonGroupSelectionUW")
	bool HasSelection() const;

	/** Replaces the members and binds them; former members stay bound and the selection stays. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButtonGroupSelectionUW")
	void RefreshButtonReferences(TArray<UQuorvaneButtonUW*> InButtonList);

	/**
	 * Makes the member the selection, broadcasts OnSelectionChange and unselects the one before. The member's own
	 * button is left as it is: a click has selected it already, and a plain (None mode) button would report itself
	 * unselected and clear the bar.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButtonGroupSelectionUW")
	void SetSelectionByButton(UQuorvaneButtonUW* ButtonReference);

	/** SetSelectionByButton on the first member with that ID; nothing when none has it. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButtonGroupSelectionUW")
	void SetSelectionByButtonID(FName ButtonID);

	/** SetSelectionByButton on the member at that position; nothing when out of range. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneButtonGroupSelectionUW")
	void SetSelectionByIndex(int32 ButtonIndex);

protected:
	virtual void NativeOnInitialized() override;
	virtual void NativePreConstruct() override;
	virtual void NativeConstruct() override;

	virtual void BindButtonActions();
	virtual void ScanForChildren();

	UFUNCTION()
	void Received_ButtonSelectionChanged(UQuorvaneButtonUW* ButtonChangeSelection);

private:
	UPROPERTY()
	TObjectPtr<UQuorvaneButtonUW> CurrentSelection;
};
