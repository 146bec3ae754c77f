/*
 * Measures its text with the current font, both to report a desired size and to position the line
 * when painting. The two passes measure separately, so painting justifies by the real text width,
 * not by the minimum width that sizing may have applied.
 */
#include "Widgets/Text/STextBlock.h"

#include "Fonts/FontMeasure.h"

void STextBlock::Construct(const FArguments& InArgs)
{
	TextStyle = InArgs._TextStyle ? *InArgs._TextStyle : FTextBlockStyle::GetDefault();
	BoundText = InArgs._Text;
	Font = InArgs._Font;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	Justification = InArgs._Justification;
	MinDesiredWidth = InArgs._MinDesiredWidth;
	bAutoWrapText = InArgs._AutoWrapText;
}

FVector2D STextBlock::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	FVector2D Size = FSlateFontMeasure::Measure(GetText().ToString(), GetFont());
	// The minimum widens only the reported size: text 30 wide with a minimum of 50 reports 50.
	Size.X = FMath::Max(Size.X, static_cast<double>(MinDesiredWidth.Get(0.f)));
	(void)LayoutScaleMultiplier;
	return Size;
}

int32 STextBlock::OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool) const
{
	const FString String = GetText().ToString();
	const FSlateFontInfo FontInfo = GetFont();
	const FVector2D Measured = FSlateFontMeasure::Measure(String, FontInfo);
	double X = 0.0;
	const ETextJustify::Type Justify = GetJustification();
	if (Justify == ETextJustify::Center)
	{
		// Text 80 wide in a 200 wide area starts at 60 when centred and at 120 when
		// right-justified; text wider than the area starts at a negative X.
		X = (AllottedGeometry.GetLocalSize().X - Measured.X) / 2.0;
	}
	else if (Justify == ETextJustify::Right)
	{
		X = AllottedGeometry.GetLocalSize().X - Measured.X;
	}
	const FLinearColor Color = GetColorAndOpacity().GetColor(InWidgetStyle.GetForegroundColor()) * InWidgetStyle.GetColorAndOpacityTint();
	FSlateDrawElement::MakeText(OutDrawElements, LayerId, AllottedGeometry.MakeChild(FVector2D(X, 0.0), Measured), String, FontInfo, Color);
	return LayerId;
}
