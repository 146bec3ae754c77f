/*
 * Keeps a private copy of the option list, a search text and the selected item, and derives the
 * visible rows from them on demand. The button toggles the open state, and opening starts with a
 * fresh copy and an empty search. Choosing a row passes through the same internal step as
 * selecting from code, which notifies listeners and closes the list.
 */
#include "Widgets/Input/SSearchableComboBox.h"

#include "Widgets/Input/SButton.h"
#include "Widgets/Text/STextBlock.h"

void SSearchableComboBox::Construct(const FArguments& InArgs)
{
	OptionsSource = InArgs._OptionsSource;
	OnSelectionChanged = InArgs._OnSelectionChanged;
	OnGenerateWidget = InArgs._OnGenerateWidget;
	MaxListHeight = InArgs._MaxListHeight;
	SelectedItem = InArgs._InitiallySelectedItem;
	RefreshOptions();
	ChildSlot
	[
		SAssignNew(ComboButton, SButton)
		.ContentPadding(InArgs._ContentPadding)
		.OnClicked(FOnClicked::CreateLambda([this]() {
			SetIsOpen(!bIsOpen);
			return FReply::Handled();
		}))
		[
			InArgs._Content.Widget
		]
	];
}

void SSearchableComboBox::RefreshOptions()
{
	// Copies the array, so later edits to the source show only after another refresh; a null
	// source gives an empty list.
	RefreshedOptions = OptionsSource ? *OptionsSource : TArray<TSharedPtr<FString>>();
}

void SSearchableComboBox::SetOptionsSource(const TArray<TSharedPtr<FString>>* InOptionsSource)
{
	OptionsSource = InOptionsSource;
	RefreshOptions();
}

void SSearchableComboBox::SetSelectedItem(TSharedPtr<FString> InSelectedItem, ESelectInfo::Type InSelectInfo)
{
	// A null item falls back to the current selection, so nothing is notified; ClearSelection is
	// the way to select nothing.
	OnSelectionChanged_Internal(InSelectedItem.IsValid() ? InSelectedItem : SelectedItem, InSelectInfo);
}

void SSearchableComboBox::ClearSelection()
{
	// Neither notifies listeners nor changes the open state.
	SelectedItem.Reset();
}

void SSearchableComboBox::OnSelectionChanged_Internal(TSharedPtr<FString> ProposedSelection, ESelectInfo::Type SelectInfo)
{
	// Moving through the list only highlights; the selection changes when a row is chosen.
	if (SelectInfo == ESelectInfo::OnNavigation)
	{
		return;
	}
	// Compares pointers, not text: two separate options that read the same count as different
	// selections.
	if (ProposedSelection != SelectedItem)
	{
		// Stored before the delegate runs, so a handler that reads the selection sees the new
		// item.
		SelectedItem = ProposedSelection;
		OnSelectionChanged.ExecuteIfBound(ProposedSelection, SelectInfo);
	}
	SetIsOpen(false);
}

void SSearchableComboBox::SetIsOpen(bool bOpen)
{
	bIsOpen = bOpen;
	if (bOpen)
	{
		SearchText.Empty();
		RefreshOptions();
	}
}

void SSearchableComboBox::SetSearchText(const FString& InSearchText)
{
	SearchText = InSearchText;
}

TArray<TSharedPtr<FString>> SSearchableComboBox::GetFilteredOptions() const
{
	TArray<TSharedPtr<FString>> Shown;
	for (const TSharedPtr<FString>& Option : RefreshedOptions)
	{
		// Null options are dropped even with an empty search; otherwise case is ignored, so "app"
		// keeps "Pineapple".
		if (Option && (SearchText.IsEmpty() || Option->Contains(SearchText, ESearchCase::IgnoreCase)))
		{
			Shown.Add(Option);
		}
	}
	return Shown;
}

TArray<TSharedRef<SWidget>> SSearchableComboBox::GenerateRowWidgets() const
{
	TArray<TSharedRef<SWidget>> Widgets;
	for (const TSharedPtr<FString>& Option : GetFilteredOptions())
	{
		Widgets.Add(OnGenerateWidget.IsBound() ? OnGenerateWidget.Execute(Option) : StaticCastSharedRef<SWidget>(SNew(STextBlock).Text(FText::FromString(*Option))));
	}
	return Widgets;
}

bool SSearchableComboBox::ChooseOption(const TSharedPtr<FString>& Option)
{
	// Only an option visible under the current search text can be chosen.
	if (!Option || !GetFilteredOptions().Contains(Option))
	{
		return false;
	}
	OnSelectionChanged_Internal(Option, ESelectInfo::OnMouseClick);
	return true;
}
