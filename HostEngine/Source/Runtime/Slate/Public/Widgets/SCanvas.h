#pragma once

#include "CoreMinimal.h"
#include "Layout/Anchors.h"
#include "Layout/Margin.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/**
 * Children placed by anchors within the canvas. Along an axis whose anchors meet, the offset's left/top is the
 * position from the anchor and right/bottom the size (or the child's desired size when it sizes itself), moved back
 * by the alignment's share of the size; along an axis whose anchors are apart, left/top and right/bottom are the
 * margins from the two anchors. Higher z-orders are placed and painted later.
 */
class SLATE_API SConstraintCanvas : public SPanel
{
public:
	class SLATE_API FSlot
	{
	public:
		FSlot() : Widget(SNullWidget::NullWidget) {}

		FSlot& Offset(const FMargin& InOffset) { OffsetAttr = InOffset; return *this; }
		FSlot& Anchors(const FAnchors& InAnchors) { AnchorsAttr = InAnchors; return *this; }
		FSlot& Alignment(const FVector2D& InAlignment) { AlignmentAttr = InAlignment; return *this; }
		FSlot& AutoSize(bool bInAutoSize) { bAutoSize = bInAutoSize; return *this; }
		FSlot& ZOrder(int32 InZOrder) { ZOrderValue = InZOrder; return *this; }
		FSlot& operator[](const TSharedRef<SWidget>& InWidget) { Widget = InWidget; return *this; }
		const TSharedRef<SWidget>& GetWidget() const { return Widget; }

		TSharedRef<SWidget> Widget;
		FMargin OffsetAttr = FMargin(0.f, 0.f, 1.f, 1.f);
		FAnchors AnchorsAttr;
		FVector2D AlignmentAttr = FVector2D(0.5, 0.5);
		bool bAutoSize = false;
		int32 ZOrderValue = 0;
	};
	using FSlotArguments = FSlot;

	SLATE_BEGIN_ARGS(SConstraintCanvas) {}
		SLATE_SLOT_ARGUMENT(SConstraintCanvas, Slots)
	SLATE_END_ARGS()

	static FSlot Slot() { return FSlot(); }

	void Construct(const FArguments& InArgs);
	FSlot& AddSlot();
	bool RemoveSlot(const TSharedRef<SWidget>& Widget);
	void ClearChildren() { Slots.Empty(); }

	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	TArray<TSharedRef<FSlot>> Slots;
};
