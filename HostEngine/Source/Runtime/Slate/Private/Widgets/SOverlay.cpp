/*
 * Stacks children over one another, each aligned on its own within the whole area. AddSlot picks a
 * place in the list by z-order, and ArrangeChildren walks the list as it stands without sorting.
 * The desired size is the largest padded child in each direction.
 */
#include "Widgets/SOverlay.h"

#include "Layout/LayoutUtils.h"

void SOverlay::Construct(const FArguments& InArgs)
{
	for (const FOverlaySlot& Slot : InArgs._Slots)
	{
		AddSlot() = Slot;
	}
}

SOverlay::FOverlaySlot& SOverlay::AddSlot(int32 ZOrder)
{
	const TSharedRef<FOverlaySlot> NewSlot = MakeShared<FOverlaySlot>();
	if (ZOrder == INDEX_NONE)
	{
		// Without a z-order the slot goes one above the last: after 0 and 5 it gets 6, and the
		// first slot gets 0.
		NewSlot->ZOrder = Slots.Num() > 0 ? Slots.Last()->ZOrder + 1 : 0;
		Slots.Add(NewSlot);
	}
	else
	{
		NewSlot->ZOrder = ZOrder;
		int32 Index = 0;
		// Passing over equal values puts a new slot after those with the same z-order. Adding 0 to
		// 0, 0, 5 inserts at index 2.
		while (Index < Slots.Num() && Slots[Index]->ZOrder <= ZOrder)
		{
			++Index;
		}
		Slots.Insert(NewSlot, Index);
	}
	// The list holds shared slots, so later insertions do not move the one returned here.
	return *NewSlot;
}

bool SOverlay::RemoveSlot(const TSharedRef<SWidget>& Widget)
{
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		// Only the first slot holding the widget is removed.
		if (Slots[Index]->Widget == Widget)
		{
			Slots.RemoveAt(Index);
			return true;
		}
	}
	return false;
}

void SOverlay::GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const
{
	for (const TSharedRef<FOverlaySlot>& Slot : Slots)
	{
		OutChildren.Add(Slot->Widget);
	}
}

FVector2D SOverlay::ComputeDesiredSize(float) const
{
	FVector2D Max = FVector2D::ZeroVector;
	for (const TSharedRef<FOverlaySlot>& Slot : Slots)
	{
		if (Slot->Widget->GetVisibility() != EVisibility::Collapsed)
		{
			// Width and height are compared separately, so they may come from different children:
			// 100 by 20 and 30 by 50 ask for 100 by 50.
			Max = FVector2D::Max(Max, Slot->Widget->GetDesiredSize() + Slot->SlotPadding.GetDesiredSize());
		}
	}
	return Max;
}

void SOverlay::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	for (const TSharedRef<FOverlaySlot>& Slot : Slots)
	{
		if (Slot->Widget->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FVector2D Desired = Slot->Widget->GetDesiredSize();
		// Each child is given the full area, so siblings do not push one another aside and may
		// overlap.
		const FAlignmentArrangeResult X = HostEngine::Slate::AlignChildHorizontal(Allotted.X, Desired.X, Slot->SlotPadding, Slot->HAlignment);
		const FAlignmentArrangeResult Y = HostEngine::Slate::AlignChildVertical(Allotted.Y, Desired.Y, Slot->SlotPadding, Slot->VAlignment);
		ArrangedChildren.AddWidget(FArrangedWidget(Slot->Widget, AllottedGeometry.MakeChild(FVector2D(X.Offset, Y.Offset), FVector2D(X.Size, Y.Size))));
	}
}
