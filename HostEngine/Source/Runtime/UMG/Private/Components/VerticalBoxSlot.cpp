/*
 * Keeps the padding, alignment and size rule of one vertical box child and copies them to its
 * Slate slot once that exists.
 */
#include "Components/VerticalBoxSlot.h"

#include "Components/Widget.h"

void UVerticalBoxSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	SynchronizeProperties();
}

void UVerticalBoxSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	SynchronizeProperties();
}

void UVerticalBoxSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	SynchronizeProperties();
}

void UVerticalBoxSlot::SetSize(FSlateChildSize InSize)
{
	Size = InSize;
	SynchronizeProperties();
}

void UVerticalBoxSlot::BuildSlot(TSharedRef<SVerticalBox> InPanel)
{
	Slot = &InPanel->AddSlot();
	Slot->Widget = Content ? Content->TakeWidget() : SNullWidget::NullWidget;
	SynchronizeProperties();
}

void UVerticalBoxSlot::SynchronizeProperties()
{
	if (!Slot)
	{
		return;
	}
	Slot->SlotPadding = Padding;
	Slot->HAlignment = HorizontalAlignment;
	Slot->VAlignment = VerticalAlignment;
	// Fill shares the height left over by weight: children with values 1 and 3 split 200 units
	// into 50 and 150. Otherwise the child takes its desired height.
	if (Size.SizeRule == ESlateSizeRule::Fill)
	{
		Slot->FillSize(Size.Value);
	}
	else
	{
		Slot->AutoSize();
	}
}

void UVerticalBoxSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// Cleared so that later setters do not write into a released panel.
	Slot = nullptr;
}
