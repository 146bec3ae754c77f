/*
 * Wraps an editable text in a border and adds a selection. The inner widget owns the text and its
 * changes come back through HandleTextChanged; the selection is kept here.
 */
#include "Widgets/Input/SEditableTextBox.h"

#include "Widgets/Layout/SBorder.h"

void SEditableTextBox::Construct(const FArguments& InArgs)
{
	OnTextChanged = InArgs._OnTextChanged;
	HintText = InArgs._HintText;
	// CreateSP binds weakly, so the inner text does not keep this box alive.
	ChildSlot
	[
		SNew(SBorder)
		[
			SAssignNew(EditableText, SEditableText)
			.Text(InArgs._Text)
			.HintText(InArgs._HintText)
			.Font(InArgs._Font)
			.OnTextChanged(FOnTextChanged::CreateSP(StaticCastSharedRef<SEditableTextBox>(AsShared()), &SEditableTextBox::HandleTextChanged))
			.OnTextCommitted(InArgs._OnTextCommitted)
		]
	];
}

void SEditableTextBox::SetText(const TAttribute<FText>& InNewText)
{
	EditableText->SetText(InNewText);
	ClearSelection();
}

void SEditableTextBox::TypeText(const FText& InText)
{
	// Cleared first, so change handlers do not meet a selection made for the old text.
	ClearSelection();
	EditableText->TypeText(InText);
}

void SEditableTextBox::SelectText(int32 InBegin, int32 InEnd)
{
	const int32 Length = GetText().ToString().Len();
	// Begin is settled first and limits the end. For a text of length 5, (4, 2) becomes the empty
	// range (4, 4).
	SelectionBegin = FMath::Clamp(InBegin, 0, Length);
	SelectionEnd = FMath::Clamp(InEnd, SelectionBegin, Length);
}

void SEditableTextBox::HandleTextChanged(const FText& InText)
{
	OnTextChanged.ExecuteIfBound(InText);
}
