#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Layout/Children.h"
#include "Widgets/DeclarativeSyntaxSupport.h"
#include "Widgets/Input/SEditableText.h"

/** An editable text in a box; keeps a selected range of its text, which ClearSelection lets go without editing. */
class SLATE_API SEditableTextBox : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SEditableTextBox) {}
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_ATTRIBUTE(FText, HintText)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_EVENT(FOnTextChanged, OnTextChanged)
		SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	FText GetText() const { return EditableText ? EditableText->GetText() : FText::GetEmpty(); }
	void SetText(const TAttribute<FText>& InNewText);
	FText GetHintText() const { return HintText.Get(FText::GetEmpty()); }

	/** The user typed (headless). */
	void TypeText(const FText& InText);
	/** The user selected a range of the text (headless); clamped to the text. */
	void SelectText(int32 InBegin, int32 InEnd);
	bool AnyTextSelected() const { return SelectionEnd > SelectionBegin; }
	/** Deselects the selected range; the text stays. */
	void ClearSelection() { SelectionBegin = SelectionEnd = 0; }

protected:
	/** Where the box's text changes are announced; the search box delays them while the user types. */
	virtual void HandleTextChanged(const FText& InText);

	FOnTextChanged OnTextChanged;

private:
	TSharedPtr<SEditableText> EditableText;
	TAttribute<FText> HintText;
	int32 SelectionBegin = 0;
	int32 SelectionEnd = 0;
};
