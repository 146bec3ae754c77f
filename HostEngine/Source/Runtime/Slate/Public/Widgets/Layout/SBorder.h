#pragma once

#include "CoreMinimal.h"
#include "Layout/Children.h"
#include "Styling/SlateBrush.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/** One child over a background brush, with padding. */
class SLATE_API SBorder : public SCompoundWidget
{
public:
	SLATE_BEGIN_ARGS(SBorder)
		: _HAlign(HAlign_Fill), _VAlign(VAlign_Fill), _Padding(FMargin(2.f)), _BorderBackgroundColor(FLinearColor::White),
		  _ForegroundColor(FSlateColor::UseForeground()), _ColorAndOpacity(FLinearColor::White)
		{
		}
		SLATE_DEFAULT_SLOT(FArguments, Content)
		SLATE_ARGUMENT(EHorizontalAlignment, HAlign)
		SLATE_ARGUMENT(EVerticalAlignment, VAlign)
		SLATE_ATTRIBUTE(FMargin, Padding)
		SLATE_ARGUMENT(const FSlateBrush*, BorderImage)
		SLATE_ATTRIBUTE(FSlateColor, BorderBackgroundColor)
		SLATE_ATTRIBUTE(FSlateColor, ForegroundColor)
		SLATE_ATTRIBUTE(FLinearColor, ColorAndOpacity)
		SLATE_EVENT(FPointerEventHandler, OnMouseButtonDown)
		SLATE_EVENT(FPointerEventHandler, OnMouseButtonUp)
		SLATE_EVENT(FPointerEventHandler, OnMouseMove)
		SLATE_EVENT(FPointerEventHandler, OnMouseDoubleClick)
	SLATE_END_ARGS()

	SBorder();
	void Construct(const FArguments& InArgs);

	void SetContent(const TSharedRef<SWidget>& InContent) { ChildSlot.AttachWidget(InContent); }
	const TSharedRef<SWidget>& GetContent() const { return ChildSlot.GetWidget(); }
	/**
	 * Paints the brush the pointer names, as it is at each paint: an edit of the brush shows at once, and its owner keeps
	 * it alive while the border paints it. Null draws no background.
	 */
	void SetBorderImage(const FSlateBrush* InBrush) { BorderImage = InBrush; }
	const FSlateBrush* GetBorderImage() const { return BorderImage; }
	void SetBorderBackgroundColor(TAttribute<FSlateColor> InColor) { BorderBackgroundColor = InColor; }
	FSlateColor GetBorderBackgroundColor() const { return BorderBackgroundColor.Get(FSlateColor(FLinearColor::White)); }
	void SetPadding(const FMargin& InPadding) { ChildSlot.SlotPadding = InPadding; }
	const FMargin& GetPadding() const { return ChildSlot.SlotPadding; }
	void SetHAlign(EHorizontalAlignment HAlign) { ChildSlot.HAlignment = HAlign; }
	void SetVAlign(EVerticalAlignment VAlign) { ChildSlot.VAlignment = VAlign; }

protected:
	int32 OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;
	/** The brush painted now (a button changes it with its state). */
	virtual const FSlateBrush* GetBrushToPaint() const { return GetBorderImage(); }

	const FSlateBrush* BorderImage = nullptr;
	TAttribute<FSlateColor> BorderBackgroundColor;
};
