/*
 * Keeps the padding and alignment of one overlay child and copies them to its Slate slot. Values
 * set before BuildSlot wait in the fields until it runs.
 */
#include "Components/OverlaySlot.h"

#include "Components/Widget.h"

void UOverlaySlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	SynchronizeProperties();
}

void UOverlaySlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	SynchronizeProperties();
}

void UOverlaySlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	SynchronizeProperties();
}

void UOverlaySlot::BuildSlot(TSharedRef<SOverlay> InPanel)
{
	Slot = &InPanel->AddSlot();
	Slot->Widget = Content ? Content->TakeWidget() : SNullWidget::NullWidget;
	SynchronizeProperties();
}

void UOverlaySlot::SynchronizeProperties()
{
	if (!Slot)
	{
		return;
	}
	Slot->SlotPadding = Padding;
	Slot->HAlignment = HorizontalAlignment;
	Slot->VAlignment = VerticalAlignment;
}

void UOverlaySlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// The Slate slot belongs to the panel; only the raw pointer to it is dropped, and later
	// setters just store.
	Slot = nullptr;
}
