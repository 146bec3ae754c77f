/*
 * Places children freely by anchors, offsets, alignment and z-order. On an axis where the anchors
 * meet in a point, the offset gives a position and a size; on a stretched axis it gives the
 * margins from both anchors. ComputeDesiredSize and ArrangeChildren must read the offset in the
 * same way. Slots keeps the order of adding, and z-order is applied only while arranging.
 */
#include "Widgets/SCanvas.h"

void SConstraintCanvas::Construct(const FArguments& InArgs)
{
	for (const FSlot& Slot : InArgs._Slots)
	{
		AddSlot() = Slot;
	}
}

// The slot lives in its own shared object, so the returned reference stays good when Slots grows,
// until the slot is removed.
SConstraintCanvas::FSlot& SConstraintCanvas::AddSlot()
{
	const TSharedRef<FSlot> NewSlot = MakeShared<FSlot>();
	Slots.Add(NewSlot);
	return *NewSlot;
}

bool SConstraintCanvas::RemoveSlot(const TSharedRef<SWidget>& Widget)
{
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		if (Slots[Index]->Widget == Widget)
		{
			Slots.RemoveAt(Index);
			return true;
		}
	}
	return false;
}

void SConstraintCanvas::GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const
{
	for (const TSharedRef<FSlot>& Slot : Slots)
	{
		OutChildren.Add(Slot->Widget);
	}
}

FVector2D SConstraintCanvas::ComputeDesiredSize(float) const
{
	FVector2D Max = FVector2D::ZeroVector;
	for (const TSharedRef<FSlot>& Slot : Slots)
	{
		if (Slot->Widget->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FMargin& Offset = Slot->OffsetAttr;
		// Right and Bottom serve as width and height here, unless the slot sizes itself to its
		// child.
		const FVector2D Size = Slot->bAutoSize ? Slot->Widget->GetDesiredSize() : FVector2D(Offset.Right, Offset.Bottom);
		// A stretched axis needs room for its two margins at least: 10 and 20 ask for 30.
		// Otherwise Left 10 and a width of 100 ask for 110.
		const double Width = Slot->AnchorsAttr.IsStretchedHorizontal() ? Offset.Left + Offset.Right : Offset.Left + Size.X;
		const double Height = Slot->AnchorsAttr.IsStretchedVertical() ? Offset.Top + Offset.Bottom : Offset.Top + Size.Y;
		Max = FVector2D::Max(Max, FVector2D(Width, Height));
	}
	return Max;
}

void SConstraintCanvas::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	// Lower z-orders first; equal ones keep the order they were added in.
	TArray<TSharedRef<FSlot>> Ordered = Slots;
	// Sorts a copy, so Slots itself keeps the order of adding.
	Ordered.StableSort([](const TSharedRef<FSlot>& A, const TSharedRef<FSlot>& B) { return A->ZOrderValue < B->ZOrderValue; });

	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	for (const TSharedRef<FSlot>& Slot : Ordered)
	{
		if (Slot->Widget->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FMargin& Offset = Slot->OffsetAttr;
		const FAnchors& Anchors = Slot->AnchorsAttr;
		const FVector2D Size = Slot->bAutoSize ? Slot->Widget->GetDesiredSize() : FVector2D(Offset.Right, Offset.Bottom);
		// Alignment is the part of the child's own size that is pulled back from the anchor; it
		// has no effect on a stretched axis.
		const FVector2D AlignmentOffset = Size * Slot->AlignmentAttr;
		const FVector2D AnchorMin = Anchors.Minimum * Allotted;
		const FVector2D AnchorMax = Anchors.Maximum * Allotted;

		FVector2D Position;
		FVector2D LocalSize;
		if (Anchors.IsStretchedHorizontal())
		{
			Position.X = AnchorMin.X + Offset.Left;
			// With 400 allotted, anchors at 0 and 1 and margins of 10 and 20, the child starts at
			// 10 and is 370 wide.
			LocalSize.X = AnchorMax.X - Offset.Right - Position.X;
		}
		else
		{
			// With 400 allotted, an anchor and alignment of 0.5, no offset and a width of 100, the
			// child starts at 200 - 50 = 150.
			Position.X = AnchorMin.X + Offset.Left - AlignmentOffset.X;
			LocalSize.X = Size.X;
		}
		if (Anchors.IsStretchedVertical())
		{
			Position.Y = AnchorMin.Y + Offset.Top;
			LocalSize.Y = AnchorMax.Y - Offset.Bottom - Position.Y;
		}
		else
		{
			Position.Y = AnchorMin.Y + Offset.Top - AlignmentOffset.Y;
			LocalSize.Y = Size.Y;
		}
		// Margins larger than the stretched space would give a negative size, so it is held at
		// zero.
		ArrangedChildren.AddWidget(FArrangedWidget(Slot->Widget, AllottedGeometry.MakeChild(Position, FVector2D::Max(LocalSize, FVector2D::ZeroVector))));
	}
}
