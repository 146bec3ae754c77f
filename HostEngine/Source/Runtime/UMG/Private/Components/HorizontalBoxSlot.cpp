/*
 * Holds one child's padding, alignment and size rule in a horizontal box and pushes them to the
 * Slate slot once BuildSlot has made it.
 */
#include "Components/HorizontalBoxSlot.h"

#include "Components/Widget.h"

void UHorizontalBoxSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	SynchronizeProperties();
}

void UHorizontalBoxSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	SynchronizeProperties();
}

void UHorizontalBoxSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	SynchronizeProperties();
}

void UHorizontalBoxSlot::SetSize(FSlateChildSize InSize)
{
	Size = InSize;
	SynchronizeProperties();
}

void UHorizontalBoxSlot::BuildSlot(TSharedRef<SHorizontalBox> InPanel)
{
	// Points into a slot owned by the Slate box, hence the reset on release.
	Slot = &InPanel->AddSlot();
	Slot->Widget = Content ? Content->TakeWidget() : SNullWidget::NullWidget;
	SynchronizeProperties();
}

void UHorizontalBoxSlot::SynchronizeProperties()
{
	if (!Slot)
	{
		return;
	}
	Slot->SlotPadding = Padding;
	Slot->HAlignment = HorizontalAlignment;
	Slot->VAlignment = VerticalAlignment;
	// Fill values are weights for the space left over: two slots with 1 and 3 take a quarter and
	// three quarters of it. Otherwise the slot takes its child's desired size.
	if (Size.SizeRule == ESlateSizeRule::Fill)
	{
		Slot->FillSize(Size.Value);
	}
	else
	{
		Slot->AutoSize();
	}
}

void UHorizontalBoxSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	Slot = nullptr;
}
