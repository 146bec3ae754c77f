/*
 * Connects the button's single child to its Slate button and applies content padding and
 * alignment. Values set before BuildSlot are only stored, and BuildSlot applies them once the
 * button is known.
 */
#include "Components/ButtonSlot.h"

#include "Components/Widget.h"

void UButtonSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	SynchronizeProperties();
}

void UButtonSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	SynchronizeProperties();
}

void UButtonSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	SynchronizeProperties();
}

void UButtonSlot::BuildSlot(TSharedRef<SButton> InContentHolder)
{
	// Has to come before SynchronizeProperties, which does nothing while this weak reference is
	// empty.
	Slot = InContentHolder;
	// An empty slot shows the null widget, which replaces any earlier content.
	InContentHolder->SetContent(Content ? Content->TakeWidget() : SNullWidget::NullWidget);
	SynchronizeProperties();
}

void UButtonSlot::SynchronizeProperties()
{
	if (const TSharedPtr<SButton> Holder = Slot.Pin())
	{
		Holder->SetContentPadding(Padding);
		Holder->SetHAlign(HorizontalAlignment);
		Holder->SetVAlign(VerticalAlignment);
	}
}

void UButtonSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	Slot.Reset();
}
