#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/SWidget.h"

/** One child with its padding and alignment: the content of a compound widget, a box or a border. */
class SLATECORE_API FSimpleSlot
{
public:
	FSimpleSlot() : Widget(SNullWidget::NullWidget) {}

	FSimpleSlot& operator[](const TSharedRef<SWidget>& InWidget)
	{
		AttachWidget(InWidget);
		return *this;
	}
	FSimpleSlot& Padding(const FMargin& InPadding)
	{
		SlotPadding = InPadding;
		return *this;
	}
	FSimpleSlot& HAlign(EHorizontalAlignment InHAlign)
	{
		HAlignment = InHAlign;
		return *this;
	}
	FSimpleSlot& VAlign(EVerticalAlignment InVAlign)
	{
		VAlignment = InVAlign;
		return *this;
	}

	void AttachWidget(const TSharedRef<SWidget>& InWidget);
	const TSharedRef<SWidget>& GetWidget() const { return Widget; }
	void SetOwner(SWidget* InOwner) { Owner = InOwner; }

	/** Places the child (if visible) within AllottedGeometry by padding and alignment. */
	void Arrange(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const;
	/** The child's desired size plus the padding; zero for a collapsed child. */
	FVector2D GetDesiredSize() const;

	TSharedRef<SWidget> Widget;
	FMargin SlotPadding;
	EHorizontalAlignment HAlignment = HAlign_Fill;
	EVerticalAlignment VAlignment = VAlign_Fill;

private:
	SWidget* Owner = nullptr;
};

/** A widget made of one child slot (ChildSlot), which it lays out and paints. */
class SLATECORE_API SCompoundWidget : public SWidget
{
public:
	SCompoundWidget();

	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const override;

	/** The colour text and foreground-coloured brushes below take. */
	void SetForegroundColor(TAttribute<FSlateColor> InForegroundColor) { ForegroundColor = InForegroundColor; }
	FSlateColor GetForegroundColor() const { return ForegroundColor.Get(FSlateColor::UseForeground()); }
	void SetColorAndOpacity(TAttribute<FLinearColor> InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

	FSimpleSlot ChildSlot;
	TAttribute<FSlateColor> ForegroundColor;
	TAttribute<FLinearColor> ColorAndOpacity;
};
