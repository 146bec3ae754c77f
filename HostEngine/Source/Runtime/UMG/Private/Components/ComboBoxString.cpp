/*
 * Keeps a list of text options and a current choice, shown as text inside a Slate button. The
 * working list starts as a copy of the defaults, and later edits touch only that copy. Selection
 * from code and by the user meet in Select, which updates the text and broadcasts the change.
 */
#include "Components/ComboBoxString.h"

#include "Widgets/Input/SButton.h"
#include "Widgets/Text/STextBlock.h"

void UComboBoxString::PostInitProperties()
{
	Super::PostInitProperties();
	TakeDefaults();
}

void UComboBoxString::PostLoad()
{
	Super::PostLoad();
	// Repeated after loading, because the saved defaults are not yet there when PostInitProperties
	// runs.
	TakeDefaults();
}

void UComboBoxString::TakeDefaults()
{
	Options = DefaultOptions;
	// A default selection that is not among the options leaves the choice empty.
	CurrentOption = Options.Contains(SelectedOption) ? SelectedOption : FString();
}

TSharedRef<SWidget> UComboBoxString::RebuildWidget()
{
	MyButton = SNew(SButton)
		.OnClicked(FOnClicked::CreateWeakLambda(this, [this]()
			{
				// Each click flips the open state, and only the change to open is broadcast.
				bIsOpen = !bIsOpen;
				if (bIsOpen)
				{
					OnOpening.Broadcast();
				}
				return FReply::Handled();
			}))
		[
			SAssignNew(MyText, STextBlock)
		];
	return MyButton.ToSharedRef();
}

void UComboBoxString::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (MyText)
	{
		MyText->SetText(FText::FromString(CurrentOption));
		MyText->SetFont(Font);
	}
}

void UComboBoxString::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyButton.Reset();
	MyText.Reset();
}

void UComboBoxString::AddOption(const FString& Option)
{
	Options.Add(Option);
}

bool UComboBoxString::RemoveOption(const FString& Option)
{
	// Only the first match is removed, so one call leaves later duplicates in the list.
	const int32 Index = FindOptionIndex(Option);
	if (Index == INDEX_NONE)
	{
		return false;
	}
	Options.RemoveAt(Index);
	if (CurrentOption == Option)
	{
		ClearSelection();
	}
	return true;
}

int32 UComboBoxString::FindOptionIndex(const FString& Option) const
{
	for (int32 Index = 0; Index < Options.Num(); ++Index)
	{
		// Options are told apart exactly, case included.
		if (Options[Index].Equals(Option, ESearchCase::CaseSensitive))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

FString UComboBoxString::GetOptionAtIndex(int32 Index) const
{
	return Options.IsValidIndex(Index) ? Options[Index] : FString();
}

void UComboBoxString::ClearOptions()
{
	ClearSelection();
	Options.Empty();
}

void UComboBoxString::ClearSelection()
{
	// Clearing broadcasts no selection change, unlike choosing another option.
	CurrentOption.Empty();
	if (MyText)
	{
		MyText->SetText(FText::GetEmpty());
	}
}

void UComboBoxString::RefreshOptions()
{
	SynchronizeProperties();
}

void UComboBoxString::SetSelectedOption(FString Option)
{
	// An unknown option is ignored and the current choice stays.
	if (FindOptionIndex(Option) != INDEX_NONE)
	{
		Select(Option, ESelectInfo::Direct);
	}
}

void UComboBoxString::SetSelectedIndex(const int32 Index)
{
	if (Options.IsValidIndex(Index))
	{
		Select(Options[Index], ESelectInfo::Direct);
	}
}

void UComboBoxString::SelectOptionByUser(const FString& Option)
{
	// Closed before selecting, so listeners see the list closed; an unknown option closes it too.
	bIsOpen = false;
	if (FindOptionIndex(Option) != INDEX_NONE)
	{
		Select(Option, ESelectInfo::OnMouseClick);
	}
}

void UComboBoxString::Select(const FString& Option, ESelectInfo::Type SelectionType)
{
	// Choosing the current option again broadcasts nothing. The comparison is exact, so "a" and
	// "A" are different choices.
	if (CurrentOption.Equals(Option, ESearchCase::CaseSensitive))
	{
		return;
	}
	CurrentOption = Option;
	if (MyText)
	{
		MyText->SetText(FText::FromString(CurrentOption));
	}
	OnSelectionChanged.Broadcast(CurrentOption, SelectionType);
}
