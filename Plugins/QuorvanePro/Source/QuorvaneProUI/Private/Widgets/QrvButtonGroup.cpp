/*
 * Keeps the selection of a set of buttons consistent, as a single or multiple choice.
 * RefreshButtonReferences binds and numbers the buttons, then InitialSelection silently applies
 * the start selection from SelectedButtonsIndex. Later changes go through a button's
 * SetSelectionState, whose notification arrives in ReceivedOnSelectionChange and updates
 * SelectionButtons, the record of selected buttons keyed by ButtonIndex. That index must therefore
 * be set before a button is selected.
 */
#include "Widgets/QrvButtonGroup.h"

#include "QrvWidgetPalette.h"
#include "UObject/UnrealType.h"
#include "Widgets/Layout/SSpacer.h"
#include "Widgets/QrvButton.h"

TSharedRef<SWidget> UQrvButtonGroup::RebuildWidget()
{
	// Rebuilt with its owner's tree: the buttons are bound again and the start selection shows (in the designer too).
	RefreshButtonReferences();
	return SNew(SSpacer).Size(FVector2D(0.0, 0.0));
}

const FText UQrvButtonGroup::GetPaletteCategory()
{
	return QrvWidgetPalette::GetCategory();
}

void UQrvButtonGroup::AddButton(UQrvButton* InButton)
{
	// Only lists the button; RefreshButtonReferences is what binds and numbers it.
	ButtonList.Add(InButton);
}

void UQrvButtonGroup::RemoveButton(UQrvButton* InButton)
{
	ButtonList.Remove(InButton);
}

void UQrvButtonGroup::SetButtonList(TArray<UQrvButton*> InButtonGroup)
{
	ButtonList.Reset();
	for (UQrvButton* Button : InButtonGroup)
	{
		ButtonList.Add(Button);
	}
	RefreshButtonReferences();
}

TArray<UQrvButton*> UQrvButtonGroup::GetButtonList() const
{
	TArray<UQrvButton*> Buttons;
	for (UQrvButton* Button : ButtonList)
	{
		Buttons.Add(Button);
	}
	return Buttons;
}

bool UQrvButtonGroup::HasSelection() const
{
	return SelectionButtons.Num() > 0;
}

TArray<int32> UQrvButtonGroup::GetSelectionButtonIndexs() const
{
	TArray<int32> Indexes;
	for (const TPair<int32, TObjectPtr<UQrvButton>>& Entry : SelectionButtons)
	{
		// Positions come from the current list, not from the record's keys, and a button that has
		// left the list is skipped. Their order is the map's, which need not be ascending.
		const int32 Position = ButtonList.IndexOfByKey(Entry.Value);
		if (Position != INDEX_NONE)
		{
			Indexes.Add(Position);
		}
	}
	return Indexes;
}

TArray<FName> UQrvButtonGroup::GetSelectionButtonIDs() const
{
	TArray<FName> Ids;
	for (const TPair<int32, TObjectPtr<UQrvButton>>& Entry : SelectionButtons)
	{
		if (IsValid(Entry.Value))
		{
			Ids.Add(Entry.Value->ButtonID);
		}
	}
	return Ids;
}

void UQrvButtonGroup::RefreshButtonReferences()
{
	SelectionButtons.Empty();
	for (int32 Index = 0; Index < ButtonList.Num(); ++Index)
	{
		UQrvButton* Button = ButtonList[Index];
		if (!Button)
		{
			continue;
		}
		Button->OnButtonSelectionChange.AddUniqueDynamic(this, &UQrvButtonGroup::ReceivedOnSelectionChange);
		// Null entries keep their place in the count: with a null between two buttons, the second
		// button gets index 2.
		Button->ButtonIndex = Index;
		if (ButtonGroupControlMode == EButtonGroupControlMode::EBGM_SingleSelection)
		{
			// Toggle lets a click remove the last selection, Blocked does not. With multiple
			// selection the buttons keep their own mode here.
			Button->SetButtonSelectionMode(bAllowNoneSelection ? EButtonSelectionMode::EBSM_Toggle : EButtonSelectionMode::EBSM_Blocked);
		}
	}
	InitialSelection();
}

void UQrvButtonGroup::InitialSelection()
{
	for (UQrvButton* Button : ButtonList)
	{
		if (!Button)
		{
			continue;
		}
		if (SelectedButtonsIndex.Contains(Button->ButtonIndex))
		{
			// Set without notification, so the record has to be filled here directly. For
			// SelectedButtonsIndex {1} and three buttons, button 1 is selected and recorded while
			// 0 and 2 are unselected.
			Button->SetSelectionState(true, false);
			if (!SelectionButtons.Contains(Button->ButtonIndex))
			{
				SelectionButtons.Add(Button->ButtonIndex, Button);
			}
		}
		else
		{
			Button->SetSelectionState(false, false);
		}
	}
}

void UQrvButtonGroup::SetSelectedIndex(TArray<int32> InSelection)
{
	// Replaces the start selection too, so a later rebuild applies the same one. No
	// OnSelectionChange is sent.
	SelectedButtonsIndex = InSelection;
	SelectionButtons.Empty();
	InitialSelection();
}

void UQrvButtonGroup::SetSelectionByButton(UQrvButton* ButtonReference)
{
	if (ButtonReference && ButtonList.Contains(ButtonReference))
	{
		// The notification carries the change to the record; an already selected button sends
		// none.
		ButtonReference->SetSelectionState(true, true);
	}
}

void UQrvButtonGroup::SetSelectionByButtonID(FName ButtonID)
{
	if (ButtonID.IsNone())
	{
		return;
	}
	for (UQrvButton* Button : ButtonList)
	{
		if (Button && Button->ButtonID == ButtonID)
		{
			Button->SetSelectionState(true, true);
			return;
		}
	}
}

void UQrvButtonGroup::SetSelectionByIndex(int32 ButtonIndex)
{
	if (ButtonList.IsValidIndex(ButtonIndex) && ButtonList[ButtonIndex])
	{
		ButtonList[ButtonIndex]->SetSelectionState(true, true);
	}
}

void UQrvButtonGroup::ReceivedOnSelectionChange(UQrvButton* ButtonChanged, bool bSelected)
{
	if (IsDesignTime() || !ButtonChanged)
	{
		return;
	}
	if (ButtonGroupControlMode == EButtonGroupControlMode::EBGM_SingleSelection)
	{
		OnSingleSelectionChange(ButtonChanged, bSelected);
	}
	else
	{
		OnMultiSelectionChange(ButtonChanged, bSelected);
	}
}

// With button 0 selected, a click on button 2 removes 0 from the record and unselects it; the
// nested call finds the record empty and broadcasts an empty selection and OnClearSelection. Then
// 2 is recorded and [2] is broadcast, so listeners must expect the empty step in between.
void UQrvButtonGroup::OnSingleSelectionChange(UQrvButton* Button, bool bSelected)
{
	if (bSelected)
	{
		if (SelectionButtons.Num() > 0 && !SelectionButtons.Contains(Button->ButtonIndex))
		{
			// The previous selection is let go first; its notification comes back here while the record is empty.
			TMap<int32, TObjectPtr<UQrvButton>>::TConstIterator First = SelectionButtons.CreateConstIterator();
			// Key and button are read out before Remove, which invalidates the iterator's entry.
			const int32 PreviousIndex = First->Key;
			UQrvButton* Previous = First->Value;
			SelectionButtons.Remove(PreviousIndex);
			if (Previous)
			{
				// Blocked holds back clicks only, so SetSelectionState can still unselect the
				// button.
				Previous->SetSelectionState(false, true);
			}
			SelectionButtons.Add(Button->ButtonIndex, Button);
		}
		if (SelectionButtons.Num() == 0)
		{
			SelectionButtons.Add(Button->ButtonIndex, Button);
		}
		OnSelectionChange.Broadcast(GetSelectionButtonIndexs());
		return;
	}
	// The button is compared as well as the index, so that one with an outdated index cannot
	// remove another's entry.
	if (const TObjectPtr<UQrvButton>* Recorded = SelectionButtons.Find(Button->ButtonIndex); Recorded && *Recorded == Button)
	{
		SelectionButtons.Remove(Button->ButtonIndex);
	}
	if (SelectionButtons.Num() == 0)
	{
		OnSelectionChange.Broadcast(TArray<int32>());
		OnClearSelection.Broadcast();
	}
}

// Without bAllowNoneSelection the last selected button is locked: with A alone and blocked,
// selecting B makes A toggle; unselecting B leaves A alone and blocks it again.
void UQrvButtonGroup::OnMultiSelectionChange(UQrvButton* Button, bool bSelected)
{
	PruneInValidSelectionObject();
	if (bSelected)
	{
		if (!bAllowNoneSelection && SelectionButtons.Num() == 1)
		{
			// The one selected button may be let go now that another takes its place.
			if (UQrvButton* Only = SelectionButtons.CreateConstIterator()->Value)
			{
				Only->SetButtonSelectionMode(EButtonSelectionMode::EBSM_Toggle);
			}
		}
		SelectionButtons.Add(Button->ButtonIndex, Button);
		OnSelectionChange.Broadcast(GetSelectionButtonIndexs());
		return;
	}
	SelectionButtons.Remove(Button->ButtonIndex);
	if (!bAllowNoneSelection && SelectionButtons.Num() == 1)
	{
		if (UQrvButton* Last = SelectionButtons.CreateConstIterator()->Value)
		{
			Last->SetButtonSelectionMode(EButtonSelectionMode::EBSM_Blocked);
		}
	}
}

void UQrvButtonGroup::PruneInValidSelectionObject()
{
	TArray<int32> Gone;
	for (const TPair<int32, TObjectPtr<UQrvButton>>& Entry : SelectionButtons)
	{
		if (!IsValid(Entry.Value))
		{
			Gone.Add(Entry.Key);
		}
	}
	// Removed in a second pass because the map must not change while it is iterated.
	for (const int32 Key : Gone)
	{
		SelectionButtons.Remove(Key);
	}
}

void UQrvButtonGroup::ClearAllButtonSelection()
{
	if (bAllowNoneSelection && SelectionButtons.Num() > 0)
	{
		// The buttons' notifications reach the handlers, which change the record: walk a copy.
		const TMap<int32, TObjectPtr<UQrvButton>> Recorded = SelectionButtons;
		for (const TPair<int32, TObjectPtr<UQrvButton>>& Entry : Recorded)
		{
			if (Entry.Value)
			{
				Entry.Value->SetSelectionState(false, true);
			}
		}
		SelectionButtons.Empty();
	}
	OnClearSelection.Broadcast();
}

void UQrvButtonGroup::CleanButtonList()
{
	// Runs while the buttons are still bound, so their notifications reach the group. If an empty
	// selection is not allowed it unselects none of them; the silent SetSelectionState below does.
	ClearAllButtonSelection();
	for (UQrvButton* Button : ButtonList)
	{
		if (!Button)
		{
			continue;
		}
		Button->OnButtonSelectionChange.RemoveDynamic(this, &UQrvButtonGroup::ReceivedOnSelectionChange);
		Button->SetSelectionState(false, false);
	}
	ButtonList.Empty();
	SelectionButtons.Empty();
	SelectedButtonsIndex.Empty();
}

#if WITH_EDITOR
void UQrvButtonGroup::PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent)
{
	Super::PostEditChangeChainProperty(PropertyChangedEvent);
	const FName Name = PropertyChangedEvent.GetMemberPropertyName();
	// The names are compared as text, so renaming one of these properties means changing it here
	// too.
	if (Name == FName(TEXT("ButtonList")) || Name == FName(TEXT("bAllowNoneSelection")))
	{
		RefreshButtonReferences();
	}
	else if (Name == FName(TEXT("SelectedButtonsIndex")))
	{
		if (ButtonGroupControlMode == EButtonGroupControlMode::EBGM_SingleSelection)
		{
			if (SelectedButtonsIndex.Num() >= 2)
			{
				SelectedButtonsIndex.SetNum(1);
			}
		}
		else if (SelectedButtonsIndex.Num() > ButtonList.Num())
		{
			SelectedButtonsIndex.Pop();
		}
		InitialSelection();
	}
}
#endif
