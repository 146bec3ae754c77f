#pragma once

#include "CoreMinimal.h"
#include "Framework/SlateDelegates.h"
#include "Styling/SlateTypes.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/** A single line of text the user edits; shows its hint while empty. */
class SLATE_API SEditableText : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SEditableText) : _IsReadOnly(false), _IsPassword(false) {}
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_ATTRIBUTE(FText, HintText)
		SLATE_STYLE_ARGUMENT(FEditableTextStyle, Style)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
		SLATE_ATTRIBUTE(bool, IsReadOnly)
		SLATE_ATTRIBUTE(bool, IsPassword)
		SLATE_EVENT(FOnTextChanged, OnTextChanged)
		SLATE_EVENT(FOnTextCommitted, OnTextCommitted)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	/** Sets the text without telling the listeners, as a program does. */
	void SetText(const TAttribute<FText>& InNewText) { Text = InNewText.Get(FText::GetEmpty()); }
	const FText& GetText() const { return Text; }
	void SetHintText(const TAttribute<FText>& InHintText) { HintText = InHintText; }
	void SetFont(const TAttribute<FSlateFontInfo>& InFont) { Font = InFont; }
	FSlateFontInfo GetFont() const { return Font.IsSet() ? Font.Get() : Style.Font; }
	void SetColorAndOpacity(TAttribute<FSlateColor> InColor) { ColorAndOpacity = InColor; }
	FSlateColor GetColorAndOpacity() const { return ColorAndOpacity.IsSet() ? ColorAndOpacity.Get() : Style.ColorAndOpacity; }
	void SetTextStyle(const FEditableTextStyle* InStyle) { Style = InStyle ? *InStyle : FEditableTextStyle::GetDefault(); }
	void SetIsReadOnly(TAttribute<bool> InIsReadOnly) { IsReadOnly = InIsReadOnly; }
	void SetIsPassword(TAttribute<bool> InIsPassword) { IsPassword = InIsPassword; }

	/** The user typed: the text changes and the change is announced (nothing while read-only). */
	void TypeText(const FText& InText);
	/** The user ended the edit (Enter, focus moved...). */
	void CommitText(ETextCommit::Type CommitType);

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	FString GetDisplayedString() const;

	FText Text;
	TAttribute<FText> HintText;
	FEditableTextStyle Style;
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<bool> IsReadOnly;
	TAttribute<bool> IsPassword;
	FOnTextChanged OnTextChanged;
	FOnTextCommitted OnTextCommitted;
};
