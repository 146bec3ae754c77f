/*
 * Turns the delegate calls of buttons, button groups, member widgets and bars into short text
 * lines in one Events array, so that a test can compare what happened and in which order. A Listen
 * overload binds the handlers to a source, and later broadcasts from it append lines. Sources that
 * share a trace interleave in call order. Clicks returns the lines without the hover ones, which
 * pointer movement adds around a click.
 */
#include "QuorvaneProUITestTypes.h"

#include "Widgets/QrvButton.h"
#include "Widgets/QrvButtonGroup.h"
#include "Widgets/QuorvaneButtonGroupSelectionUW.h"
#include "Widgets/QuorvaneButtonUW.h"

void UQrvButtonTrace::Listen(UQrvButton* Button)
{
	Button->OnClickWithID.AddDynamic(this, &UQrvButtonTrace::ReceivedClick);
	Button->OnButtonSelectionChange.AddDynamic(this, &UQrvButtonTrace::ReceivedSelection);
	Button->OnClicked.AddDynamic(this, &UQrvButtonTrace::ReceivedEngineClick);
	Button->OnHovered.AddDynamic(this, &UQrvButtonTrace::ReceivedHovered);
	Button->OnUnhovered.AddDynamic(this, &UQrvButtonTrace::ReceivedUnhovered);
}

void UQrvButtonTrace::ReceivedSelection(UQrvButton* Button, bool bSelected)
{
	// Gives "select A 1" or "select A 0"; a null button is written as "?".
	Events.Add(FString::Printf(TEXT("select %s %d"), Button ? *Button->ButtonID.ToString() : TEXT("?"), bSelected ? 1 : 0));
}

void UQrvButtonTrace::Listen(UQrvButtonGroup* Group)
{
	Group->OnSelectionChange.AddDynamic(this, &UQrvButtonTrace::ReceivedGroupChange);
	Group->OnClearSelection.AddDynamic(this, &UQrvButtonTrace::ReceivedGroupClear);
}

void UQrvButtonTrace::ReceivedGroupChange(TArray<int32> SelectionIndex)
{
	TArray<FString> Items;
	for (const int32 Index : SelectionIndex)
	{
		Items.Add(FString::FromInt(Index));
	}
	// Indices 0 and 2 give "group [0,2]", and an empty selection gives "group []".
	Events.Add(TEXT("group [") + FString::Join(Items, TEXT(",")) + TEXT("]"));
}

TArray<FString> UQrvButtonTrace::Clicks() const
{
	// Returns a filtered copy and leaves Events whole; only the two exact hover texts are dropped.
	return Events.FilterByPredicate([](const FString& Event) { return Event != TEXT("hovered") && Event != TEXT("unhovered"); });
}

void UQrvButtonTrace::Listen(UQuorvaneButtonUW* Member)
{
	// Binds the relay alone. A test that wants a member's clicks binds OnButtonPressed itself.
	Member->OnButtonSelectionChange.AddDynamic(this, &UQrvButtonTrace::ReceivedMemberChange);
}

void UQrvButtonTrace::Listen(UQuorvaneButtonGroupSelectionUW* Bar)
{
	Bar->OnSelectionChange.AddDynamic(this, &UQrvButtonTrace::ReceivedBarChange);
	Bar->OnClearSelection.AddDynamic(this, &UQrvButtonTrace::ReceivedBarClear);
}

void UQrvButtonTrace::ReceivedMemberChange(UQuorvaneButtonUW* Member)
{
	// The delegate carries no state, so selecting and releasing A both read "relay A".
	Events.Add(FString::Printf(TEXT("relay %s"), Member ? *Member->GetButtonID().ToString() : TEXT("?")));
}

void UQrvButtonTrace::ReceivedBarChange(int32 SelectionIndex, const FName& ButtonSelected)
{
	Events.Add(FString::Printf(TEXT("bar %d %s"), SelectionIndex, *ButtonSelected.ToString()));
}
