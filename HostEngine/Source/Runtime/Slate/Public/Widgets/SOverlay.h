/*
 * Declares a panel whose slots all share its whole area, each slot pairing one widget with
 * padding, alignment and a z-order. Slots come from the declarative syntax through Slot() or are
 * added later with AddSlot, which hands back the slot for chained setup.
 */
#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/** Children stacked over each other in the whole area, later (higher z-order) ones on top. */
class SLATE_API SOverlay : public SPanel
{
public:
	class SLATE_API FOverlaySlot
	{
	public:
		/* A TSharedRef cannot be null, so a slot without content holds the shared null widget. */
		FOverlaySlot() : Widget(SNullWidget::NullWidget) {}

		FOverlaySlot& Padding(const FMargin& InPadding) { SlotPadding = InPadding; return *this; }
		FOverlaySlot& HAlign(EHorizontalAlignment InHAlign) { HAlignment = InHAlign; return *this; }
		FOverlaySlot& VAlign(EVerticalAlignment InVAlign) { VAlignment = InVAlign; return *this; }
		FOverlaySlot& operator[](const TSharedRef<SWidget>& InWidget) { Widget = InWidget; return *this; }
		const TSharedRef<SWidget>& GetWidget() const { return Widget; }
		int32 GetZOrder() const { return ZOrder; }

		TSharedRef<SWidget> Widget;
		FMargin SlotPadding;
		EHorizontalAlignment HAlignment = HAlign_Fill;
		EVerticalAlignment VAlignment = VAlign_Fill;
		/* It has no chained setter, so a slot made by Slot() starts at 0. */
		int32 ZOrder = 0;
	};
	using FSlotArguments = FOverlaySlot;

	SLATE_BEGIN_ARGS(SOverlay) {}
		SLATE_SLOT_ARGUMENT(SOverlay, Slots)
	SLATE_END_ARGS()

	static FOverlaySlot Slot() { return FOverlaySlot(); }

	void Construct(const FArguments& InArgs);
	/** Adds a slot above the others of ZOrder or lower (INDEX_NONE: on top of all). */
	FOverlaySlot& AddSlot(int32 ZOrder = INDEX_NONE);
	bool RemoveSlot(const TSharedRef<SWidget>& Widget);
	void ClearChildren() { Slots.Empty(); }
	int32 GetNumWidgets() const { return Slots.Num(); }

	void ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const override;
	void GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const override;

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;

private:
	/* Holding slots by shared reference keeps each at a fixed address while the array grows, so a
	   reference to one lasts until that slot is dropped. */
	TArray<TSharedRef<FOverlaySlot>> Slots;
};
