/*
 * Lays children out one after another in a row or a column. One set of code serves both by working
 * along and across the box, with Orientation choosing which axis is which. The order of Slots is
 * the order on screen. ComputeDesiredSize adds sizes along the box and takes the largest across
 * it; ArrangeChildren first totals the fixed space and fill coefficients, then places each child.
 */
#include "Widgets/SBoxPanel.h"

#include "Layout/LayoutUtils.h"

void SHorizontalBox::Construct(const FArguments& InArgs)
{
	for (const FSlotArguments& Slot : InArgs._Slots)
	{
		// Each declared slot is copied into a shared object that the box holds for itself.
		InsertSlotInternal(MakeShared<FSlotArguments>(Slot), INDEX_NONE);
	}
}

void SVerticalBox::Construct(const FArguments& InArgs)
{
	for (const FSlotArguments& Slot : InArgs._Slots)
	{
		InsertSlotInternal(MakeShared<FSlotArguments>(Slot), INDEX_NONE);
	}
}

// INDEX_NONE or an index past the end appends, and other negative values go to the front. With
// three slots, 7 appends and -5 inserts at 0.
void SBoxPanel::InsertSlotInternal(const TSharedRef<FSlot>& InSlot, int32 Index)
{
	if (Index == INDEX_NONE || Index > Slots.Num())
	{
		Slots.Add(InSlot);
	}
	else
	{
		Slots.Insert(InSlot, FMath::Max(0, Index));
	}
}

// Removes the first slot holding the widget and returns where it was, or INDEX_NONE if it is not
// here. Later slots move down by one.
int32 SBoxPanel::RemoveSlot(const TSharedRef<SWidget>& Widget)
{
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		if (Slots[Index]->Widget == Widget)
		{
			Slots.RemoveAt(Index);
			return Index;
		}
	}
	return INDEX_NONE;
}

void SBoxPanel::GetAllChildren(TArray<TSharedRef<SWidget>>& OutChildren) const
{
	for (const TSharedRef<FSlot>& Slot : Slots)
	{
		OutChildren.Add(Slot->Widget);
	}
}

FVector2D SBoxPanel::ComputeDesiredSize(float) const
{
	const bool bHorizontal = Orientation == Orient_Horizontal;
	double Along = 0.0;
	double Across = 0.0;
	for (const TSharedRef<FSlot>& Slot : Slots)
	{
		// A collapsed child takes no room, and neither does its padding. ArrangeChildren must skip
		// the same children, or measuring and placing would disagree.
		if (Slot->Widget->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FVector2D Desired = Slot->Widget->GetDesiredSize() + Slot->SlotPadding.GetDesiredSize();
		double AlongSize = bHorizontal ? Desired.X : Desired.Y;
		// A maximum of zero or less means no limit.
		if (Slot->MaxSizeValue > 0.f)
		{
			AlongSize = FMath::Min(AlongSize, static_cast<double>(Slot->MaxSizeValue));
		}
		Along += AlongSize;
		Across = FMath::Max(Across, bHorizontal ? Desired.Y : Desired.X);
	}
	return bHorizontal ? FVector2D(Along, Across) : FVector2D(Across, Along);
}

void SBoxPanel::ArrangeChildren(const FGeometry& AllottedGeometry, FArrangedChildren& ArrangedChildren) const
{
	const bool bHorizontal = Orientation == Orient_Horizontal;
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	const double AllottedAlong = bHorizontal ? Allotted.X : Allotted.Y;
	const double AllottedAcross = bHorizontal ? Allotted.Y : Allotted.X;

	// Auto slots and every slot's padding come first; fill slots share what is left by their coefficients.
	double FixedSpace = 0.0;
	double FillTotal = 0.0;
	for (const TSharedRef<FSlot>& Slot : Slots)
	{
		if (Slot->Widget->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FMargin& Padding = Slot->SlotPadding;
		// Padding is counted for fill slots too, so the space they share is already free of it.
		FixedSpace += bHorizontal ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom;
		if (Slot->bFill)
		{
			FillTotal += Slot->FillCoefficient;
		}
		else
		{
			const FVector2D Desired = Slot->Widget->GetDesiredSize();
			double Size = bHorizontal ? Desired.X : Desired.Y;
			if (Slot->MaxSizeValue > 0.f)
			{
				Size = FMath::Min(Size, static_cast<double>(Slot->MaxSizeValue));
			}
			FixedSpace += Size;
		}
	}
	// When the fixed parts need more than the box has, fill slots get nothing rather than a
	// negative size. With 300 along the box and 100 of fixed space, 200 is left; coefficients 1
	// and 3 turn that into 50 and 150.
	const double FillSpace = FMath::Max(0.0, AllottedAlong - FixedSpace);

	double Position = 0.0;
	for (const TSharedRef<FSlot>& Slot : Slots)
	{
		if (Slot->Widget->GetVisibility() == EVisibility::Collapsed)
		{
			continue;
		}
		const FMargin& Padding = Slot->SlotPadding;
		const FVector2D Desired = Slot->Widget->GetDesiredSize();
		double AlongSize = 0.0;
		if (Slot->bFill)
		{
			// The check avoids dividing by zero when the coefficients add up to nothing.
			AlongSize = FillTotal > 0.0 ? FillSpace * Slot->FillCoefficient / FillTotal : 0.0;
		}
		else
		{
			// An auto slot keeps its desired size even when the box is too small, so later
			// children can be placed beyond its end.
			AlongSize = bHorizontal ? Desired.X : Desired.Y;
		}
		if (Slot->MaxSizeValue > 0.f)
		{
			// What the limit cuts from a fill slot is not handed to the others.
			AlongSize = FMath::Min(AlongSize, static_cast<double>(Slot->MaxSizeValue));
		}
		if (bHorizontal)
		{
			// Across the box the aligner takes the padding into account. Along it the padding is
			// passed as zero, because Position and the leading padding already place the child.
			const FAlignmentArrangeResult Y = HostEngine::Slate::AlignChildVertical(AllottedAcross, Desired.Y, Padding, Slot->VAlignment);
			// Along the box, alignment places the child within its share when the share is bigger than the child.
			const FAlignmentArrangeResult X = HostEngine::Slate::AlignChild(AlongSize, Desired.X, 0.0, 0.0, static_cast<int32>(Slot->HAlignment));
			ArrangedChildren.AddWidget(FArrangedWidget(Slot->Widget,
				AllottedGeometry.MakeChild(FVector2D(Position + Padding.Left + X.Offset, Y.Offset), FVector2D(X.Size, Y.Size))));
			// Moves on by the whole share, not by the child's size, so a gap left by alignment
			// stays inside the slot. A share of 100 with padding of 5 on both sides advances 110,
			// even if the child is only 40 wide.
			Position += Padding.Left + AlongSize + Padding.Right;
		}
		else
		{
			const FAlignmentArrangeResult X = HostEngine::Slate::AlignChildHorizontal(AllottedAcross, Desired.X, Padding, Slot->HAlignment);
			const FAlignmentArrangeResult Y = HostEngine::Slate::AlignChild(AlongSize, Desired.Y, 0.0, 0.0, static_cast<int32>(Slot->VAlignment));
			ArrangedChildren.AddWidget(FArrangedWidget(Slot->Widget,
				AllottedGeometry.MakeChild(FVector2D(X.Offset, Position + Padding.Top + Y.Offset), FVector2D(X.Size, Y.Size))));
			Position += Padding.Top + AlongSize + Padding.Bottom;
		}
	}
}
