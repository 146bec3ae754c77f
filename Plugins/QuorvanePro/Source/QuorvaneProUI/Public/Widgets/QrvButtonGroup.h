#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "QrvButtonGroup.generated.h"

class UQrvButton;

/** How a button group selects. */
UENUM(BlueprintType)
enum class EButtonGroupControlMode : uint8
{
	EBGM_SingleSelection = 0 UMETA(DisplayName = "Single Selection"),
	EBGM_MultiSelection = 1 UMETA(DisplayName = "Multi Selection"),
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnGroupClearSelection);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnGroupSelectionChange, TArray<int32>, SelectionIndex);

/**
 * Binds styled buttons into one selection: in single selection, selecting a button unselects the one before; in
 * multi selection any number may be selected, and, without bAllowNoneSelection, never fewer than one once one is. It
 * renders nothing, listens to its buttons' selection notifications and keeps a record of the selected ones.
 */
UCLASS(HideCategories = (Behavior, RenderTransform, Rendering, Navigation, Localization, Performance))
class QUORVANEPROUI_API UQrvButtonGroup : public UWidget
{
	GENERATED_BODY()

public:
	/** The group has no selected button any more (also sent by ClearAllButtonSelection when nothing could be cleared). */
	UPROPERTY(BlueprintAssignable, Category = "QrvButtonGroup")
	FOnGroupClearSelection OnClearSelection;

	/** The positions in ButtonList of the recorded buttons, after a selection (or, in single selection, an unselection). */
	UPROPERTY(BlueprintAssignable, Category = "QrvButtonGroup")
	FOnGroupSelectionChange OnSelectionChange;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvButtonGroup")
	EButtonGroupControlMode ButtonGroupControlMode = EButtonGroupControlMode::EBGM_SingleSelection;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvButtonGroup")
	bool bAllowNoneSelection = true;

	/** Positions of the buttons selected at start. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvButtonGroup")
	TArray<int32> SelectedButtonsIndex;

	/** Appends the button to the list; RefreshButtonReferences makes it a member. */
	UFUNCTION(BlueprintCallable, Category = "QrvButtonGroup")
	void AddButton(UQrvButton* InButton);

	/** Unselects every button, unbinds them and empties the list, the record and the start selection. */
	UFUNCTION(BlueprintCallable, Category = "Quorvane | Button Group")
	void CleanButtonList();

	/** Unselects the recorded buttons (only when the group may have none) and always broadcasts OnClearSelection. */
	UFUNCTION(BlueprintCallable, Category = "QrvButtonGroup")
	void ClearAllButtonSelection();

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvButtonGroup")
	TArray<UQrvButton*> GetButtonList() const;

	/** The recorded buttons' IDs, in record order. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvButtonGroup")
	TArray<FName> GetSelectionButtonIDs() const;

	/** The recorded buttons' positions in ButtonList, in record order; those no longer listed are left out. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvButtonGroup")
	TArray<int32> GetSelectionButtonIndexs() const;

	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvButtonGroup")
	bool HasSelection() const;

	/** Binds the listed buttons, numbers them, sets their modes in single selection and applies the start selection. */
	UFUNCTION(BlueprintCallable, Category = "QrvButtonGroup")
	void RefreshButtonReferences();

	/** Takes every occurrence of the button out of the list; its binding and record entry stay. */
	UFUNCTION(BlueprintCallable, Category = "QrvButtonGroup")
	void RemoveButton(UQrvButton* InButton);

	UFUNCTION(BlueprintCallable, Category = "QrvButtonGroup")
	void SetButtonList(TArray<UQrvButton*> InButtonGroup);

	/** A new start selection, applied at once without events. */
	UFUNCTION(BlueprintCallable, Category = "QrvButtonGroup")
	void SetSelectedIndex(TArray<int32> InSelection);

	/** Selects a listed button as a click would; nothing for a button outside the list. */
	UFUNCTION(BlueprintCallable, Category = "QrvButtonGroup")
	void SetSelectionByButton(UQrvButton* ButtonReference);

	/** Selects the first listed button with that ID; nothing for None or when no button has it. */
	UFUNCTION(BlueprintCallable, Category = "QrvButtonGroup")
	void SetSelectionByButtonID(FName ButtonID);

	/** Selects the button at that position; nothing when out of range. */
	UFUNCTION(BlueprintCallable, Category = "QrvButtonGroup")
	void SetSelectionByIndex(int32 ButtonIndex);

	virtual const FText GetPaletteCategory() override;
#if WITH_EDITOR
	virtual void PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent) override;
#endif

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

	virtual void OnSingleSelectionChange(UQrvButton* Button, bool bSelected);
	virtual void OnMultiSelectionChange(UQrvButton* Button, bool bSelected);

	/** The target of the buttons' selection notifications. */
	UFUNCTION()
	void ReceivedOnSelectionChange(UQrvButton* ButtonChanged, bool bSelected);

	/** Selects the buttons of SelectedButtonsIndex and unselects the others, without notifications. */
	void InitialSelection();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvButtonGroup")
	TArray<TObjectPtr<UQrvButton>> ButtonList;

private:
	/** Forgets recorded buttons that no longer exist. */
	void PruneInValidSelectionObject();

	/** The selection record: button index to button. */
	UPROPERTY()
	TMap<int32, TObjectPtr<UQrvButton>> SelectionButtons;
};
