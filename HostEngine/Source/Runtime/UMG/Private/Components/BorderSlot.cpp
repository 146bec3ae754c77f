/*
 * Connects the border's single child to its Slate border and applies padding and alignment to it.
 * Setters store a value and push it at once, which does nothing until BuildSlot has supplied the
 * Slate border.
 */
#include "Components/BorderSlot.h"

#include "Components/Widget.h"

void UBorderSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	SynchronizeProperties();
}

void UBorderSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	SynchronizeProperties();
}

void UBorderSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	SynchronizeProperties();
}

void UBorderSlot::BuildSlot(TSharedRef<SBorder> InContentHolder)
{
	// Stored before the synchronization below, which reaches the border only through this
	// reference.
	Slot = InContentHolder;
	InContentHolder->SetContent(Content ? Content->TakeWidget() : SNullWidget::NullWidget);
	SynchronizeProperties();
}

void UBorderSlot::SynchronizeProperties()
{
	// The reference is weak, so the slot does not keep the border alive and a destroyed one is
	// skipped.
	if (const TSharedPtr<SBorder> Holder = Slot.Pin())
	{
		Holder->SetPadding(Padding);
		Holder->SetHAlign(HorizontalAlignment);
		Holder->SetVAlign(VerticalAlignment);
	}
}

void UBorderSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	Slot.Reset();
}
