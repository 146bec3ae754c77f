/*
 * Paints a brush behind one child and then lets the compound widget paint the child. Construct
 * fills the slot and the colours; OnPaint asks GetBrushToPaint for the brush, which SButton
 * replaces to show its disabled look.
 */
#include "Widgets/Layout/SBorder.h"

SBorder::SBorder() : BorderBackgroundColor(FSlateColor(FLinearColor::White))
{
}

void SBorder::Construct(const FArguments& InArgs)
{
	SetBorderImage(InArgs._BorderImage);
	BorderBackgroundColor = InArgs._BorderBackgroundColor;
	ForegroundColor = InArgs._ForegroundColor;
	ColorAndOpacity = InArgs._ColorAndOpacity;
	ChildSlot.HAlignment = InArgs._HAlign;
	ChildSlot.VAlignment = InArgs._VAlign;
	// The padding is read once, here, and is 2 on each side if none was given.
	ChildSlot.SlotPadding = InArgs._Padding.Get(FMargin(2.f));
	ChildSlot.AttachWidget(InArgs._Content.Widget);
	SetOnMouseButtonDown(InArgs._OnMouseButtonDown);
	SetOnMouseButtonUp(InArgs._OnMouseButtonUp);
	SetOnMouseMove(InArgs._OnMouseMove);
	SetOnMouseDoubleClick(InArgs._OnMouseDoubleClick);
}

int32 SBorder::OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
	bool bParentEnabled) const
{
	// Without a brush the box is skipped, but the child is still painted.
	if (const FSlateBrush* Brush = GetBrushToPaint())
	{
		const FLinearColor Tint = Brush->GetTint(InWidgetStyle.GetForegroundColor()) * InWidgetStyle.GetColorAndOpacityTint() *
			GetBorderBackgroundColor().GetColor(InWidgetStyle.GetForegroundColor());
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry, Brush, Tint);
	}
	return SCompoundWidget::OnPaint(AllottedGeometry, OutDrawElements, LayerId, InWidgetStyle, bParentEnabled);
}
