/*
 * Declares a leaf widget that shows one text. Most settings are attributes, so each can be a fixed
 * value or a binding that is evaluated when read. Font and colour are looked up in two steps: the
 * attribute if set, otherwise the stored text style.
 */
#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateTypes.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/** A text in a font and colour; its desired size is the measured text. */
class SLATE_API STextBlock : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(STextBlock) : _Justification(ETextJustify::Left) {}
		SLATE_ATTRIBUTE(FText, Text)
		SLATE_STYLE_ARGUMENT(FTextBlockStyle, TextStyle)
		SLATE_ATTRIBUTE(FSlateFontInfo, Font)
		SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
		SLATE_ATTRIBUTE(ETextJustify::Type, Justification)
		SLATE_ATTRIBUTE(float, MinDesiredWidth)
		SLATE_ARGUMENT(bool, AutoWrapText)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	const FText& GetText() const { return BoundText.Get(FText::GetEmpty()); }
	void SetText(TAttribute<FText> InText) { BoundText = InText; }
	void SetFont(TAttribute<FSlateFontInfo> InFont) { Font = InFont; }
	/* A set font replaces the style's font whole, with no merging of fields: with size 10 in the
	   style and size 24 here, the result is 24 together with this font's own letter spacing. */
	FSlateFontInfo GetFont() const { return Font.IsSet() ? Font.Get() : TextStyle.Font; }
	void SetColorAndOpacity(TAttribute<FSlateColor> InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	FSlateColor GetColorAndOpacity() const { return ColorAndOpacity.IsSet() ? ColorAndOpacity.Get() : TextStyle.ColorAndOpacity; }
	void SetJustification(TAttribute<ETextJustify::Type> InJustification) { Justification = InJustification; }
	ETextJustify::Type GetJustification() const { return Justification.Get(ETextJustify::Left); }
	/* Copies the style, so later edits to the caller's object are not seen here; null restores the
	   default style. A font or colour set separately still takes precedence. */
	void SetTextStyle(const FTextBlockStyle* InTextStyle) { TextStyle = InTextStyle ? *InTextStyle : FTextBlockStyle::GetDefault(); }
	void SetMinDesiredWidth(TAttribute<float> InMinDesiredWidth) { MinDesiredWidth = InMinDesiredWidth; }
	void SetAutoWrapText(bool bInAutoWrapText) { bAutoWrapText = bInAutoWrapText; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	TAttribute<FText> BoundText;
	FTextBlockStyle TextStyle;
	/* While unset, GetFont answers from TextStyle. */
	TAttribute<FSlateFontInfo> Font;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<ETextJustify::Type> Justification;
	TAttribute<float> MinDesiredWidth;
	bool bAutoWrapText = false;
};
