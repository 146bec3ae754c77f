/*
 * Wraps a Slate check box and keeps its state in CheckedState, which the getters read without
 * asking the Slate widget. Programs change the state through the setters, while a user's change
 * comes in through SlateOnCheckStateChangedCallback and is announced by OnCheckStateChanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "Styling/SlateTypes.h"
#include "CheckBox.generated.h"

class SCheckBox;

/* Carries a bool, so a listener that must recognise the undetermined state has to call
   GetCheckedState. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCheckBoxComponentStateChanged, bool, bIsChecked);

/** A box the user checks and unchecks, with content beside it. */
UCLASS()
class UMG_API UCheckBox : public UContentWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	ECheckBoxState CheckedState = ECheckBoxState::Unchecked;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Style)
	FCheckBoxStyle WidgetStyle;

	/** The user changed the state. */
	UPROPERTY(BlueprintAssignable, Category = "CheckBox|Event")
	FOnCheckBoxComponentStateChanged OnCheckStateChanged;

	/* True only for Checked; an undetermined box gives false, just as an unchecked one does. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	bool IsChecked() const { return CheckedState == ECheckBoxState::Checked; }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Widget")
	ECheckBoxState GetCheckedState() const { return CheckedState; }
	/** Sets the state as a program does: no change event. */
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetIsChecked(bool InIsChecked);
	/* Takes the full enum, so it can set the undetermined state, which the bool of SetIsChecked
	   cannot express. */
	UFUNCTION(BlueprintCallable, Category = "Widget")
	void SetCheckedState(ECheckBoxState InCheckedState);

	TSharedPtr<SCheckBox> GetSlateCheckBox() const { return MyCheckbox; }
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;
	void SlateOnCheckStateChangedCallback(ECheckBoxState NewState);

	TSharedPtr<SCheckBox> MyCheckbox;
};
