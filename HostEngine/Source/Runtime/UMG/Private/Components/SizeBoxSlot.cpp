/*
 * Applies one child's padding and alignment to the SBox that holds it. BuildSlot places the child
 * and remembers the box; each setter stores its value and then pushes all three.
 */
#include "Components/SizeBoxSlot.h"

#include "Components/Widget.h"

void USizeBoxSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	SynchronizeProperties();
}

void USizeBoxSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	SynchronizeProperties();
}

void USizeBoxSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	SynchronizeProperties();
}

void USizeBoxSlot::BuildSlot(TSharedRef<SBox> InContentHolder)
{
	// Held weakly, so the slot does not keep the box alive; once the box is gone, setters only
	// store.
	Slot = InContentHolder;
	InContentHolder->SetContent(Content ? Content->TakeWidget() : SNullWidget::NullWidget);
	SynchronizeProperties();
}

void USizeBoxSlot::SynchronizeProperties()
{
	if (const TSharedPtr<SBox> Holder = Slot.Pin())
	{
		Holder->SetPadding(Padding);
		Holder->SetHAlign(HorizontalAlignment);
		Holder->SetVAlign(VerticalAlignment);
	}
}

void USizeBoxSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	Slot.Reset();
}
