/*
 * Makes a set of buttons behave as one choice, with at most one current member in
 * CurrentSelection. Members are collected from ButtonsContainer or handed in, then bound, and
 * their change events lead to SetSelectionByButton or ClearAllButtonSelection. Both unselect
 * members, which can raise the same event again, so CurrentSelection must be updated before any
 * member is unselected.
 */
#include "Widgets/QuorvaneButtonGroupSelectionUW.h"

#include "Components/PanelWidget.h"
#include "Widgets/QuorvaneButtonUW.h"

void UQuorvaneButtonGroupSelectionUW::NativeOnInitialized()
{
	Super::NativeOnInitialized();
}

void UQuorvaneButtonGroupSelectionUW::NativePreConstruct()
{
	Super::NativePreConstruct();
	if (IsDesignTime())
	{
		// The designer only needs the list; the events are bound in NativeConstruct.
		ScanForChildren();
	}
}

void UQuorvaneButtonGroupSelectionUW::NativeConstruct()
{
	Super::NativeConstruct();
	ScanForChildren();
	BindButtonActions();
}

void UQuorvaneButtonGroupSelectionUW::ScanForChildren()
{
	if (!ButtonsContainer)
	{
		return;
	}
	// Only direct children are looked at, so a button nested in another panel is not found.
	for (UWidget* Child : ButtonsContainer->GetAllChildren())
	{
		if (UQuorvaneButtonUW* Member = Cast<UQuorvaneButtonUW>(Child))
		{
			// Construction can happen again for the same widget; members already listed keep their
			// index.
			ButtonList.AddUnique(Member);
		}
	}
}

void UQuorvaneButtonGroupSelectionUW::BindButtonActions()
{
	for (UQuorvaneButtonUW* Member : ButtonList)
	{
		if (Member)
		{
			Member->OnButtonSelectionChange.AddUniqueDynamic(this, &UQuorvaneButtonGroupSelectionUW::Received_ButtonSelectionChanged);
		}
	}
}

void UQuorvaneButtonGroupSelectionUW::RefreshButtonReferences(TArray<UQuorvaneButtonUW*> InButtonList)
{
	ButtonList.Reset();
	for (UQuorvaneButtonUW* Member : InButtonList)
	{
		// Null entries are kept, so indices match the given array; the other methods check for
		// them.
		ButtonList.Add(Member);
	}
	BindButtonActions();
}

void UQuorvaneButtonGroupSelectionUW::Received_ButtonSelectionChanged(UQuorvaneButtonUW* ButtonChangeSelection)
{
	if (!ButtonChangeSelection)
	{
		return;
	}
	const bool bSelected = ButtonChangeSelection->IsSelectedButton();
	if (bSelected && ButtonChangeSelection != CurrentSelection)
	{
		SetSelectionByButton(ButtonChangeSelection);
	}
	else if (!bSelected && ButtonChangeSelection == CurrentSelection)
	{
		// The current member was switched off by itself, which leaves the group without a choice.
		ClearAllButtonSelection();
	}
}

void UQuorvaneButtonGroupSelectionUW::SetSelectionByButton(UQuorvaneButtonUW* ButtonReference)
{
	if (!ButtonReference)
	{
		return;
	}
	UQuorvaneButtonUW* Previous = CurrentSelection;
	// Set before the broadcast so that the index sent is the new one: with A, B and C listed and A
	// current, choosing B sends index 1 and then unselects A.
	CurrentSelection = ButtonReference;
	OnSelectionChange.Broadcast(GetSelectedButtonIndex(), ButtonReference->GetButtonID());
	// The previous member's unselection comes back to the reaction as a member that is no longer current: no effect.
	if (Previous && Previous != ButtonReference)
	{
		Previous->UnSelectButton();
	}
}

// The first member with the ID wins; an unknown ID changes nothing.
void UQuorvaneButtonGroupSelectionUW::SetSelectionByButtonID(FName ButtonID)
{
	for (UQuorvaneButtonUW* Member : ButtonList)
	{
		if (Member && Member->GetButtonID() == ButtonID)
		{
			SetSelectionByButton(Member);
			return;
		}
	}
}

void UQuorvaneButtonGroupSelectionUW::SetSelectionByIndex(int32 ButtonIndex)
{
	if (ButtonList.IsValidIndex(ButtonIndex) && ButtonList[ButtonIndex])
	{
		SetSelectionByButton(ButtonList[ButtonIndex]);
	}
}

void UQuorvaneButtonGroupSelectionUW::ClearAllButtonSelection()
{
	// Cleared first: the members' unselect events then match no current member, and this method is
	// not entered again from its own loop.
	CurrentSelection = nullptr;
	for (UQuorvaneButtonUW* Member : ButtonList)
	{
		if (Member)
		{
			Member->UnSelectButton();
		}
	}
	OnClearSelection.Broadcast();
}

FName UQuorvaneButtonGroupSelectionUW::GetSelectedButtonID() const
{
	return CurrentSelection ? CurrentSelection->GetButtonID() : NAME_None;
}

int32 UQuorvaneButtonGroupSelectionUW::GetSelectedButtonIndex() const
{
	// INDEX_NONE also comes back when the current button is not in the list.
	return CurrentSelection ? ButtonList.IndexOfByKey(CurrentSelection) : INDEX_NONE;
}

bool UQuorvaneButtonGroupSelectionUW::HasSelection() const
{
	return CurrentSelection != nullptr;
}
