/*
 * Places one child on a constraint canvas by anchors, offsets, alignment, automatic size and Z
 * order. Each setter changes the stored layout and pushes all of it to the canvas slot, if one has
 * been built.
 */
#include "Components/CanvasPanelSlot.h"

#include "Components/Widget.h"

void UCanvasPanelSlot::BuildSlot(TSharedRef<SConstraintCanvas> Canvas)
{
	// The canvas owns this slot and only a raw pointer is kept, so ReleaseSlateResources has to
	// clear it.
	Slot = &Canvas->AddSlot();
	Slot->Widget = Content ? Content->TakeWidget() : SNullWidget::NullWidget;
	SynchronizeProperties();
}

void UCanvasPanelSlot::SynchronizeProperties()
{
	if (!Slot)
	{
		return;
	}
	Slot->Offset(LayoutData.Offsets).Anchors(LayoutData.Anchors).Alignment(LayoutData.Alignment).AutoSize(bAutoSize).ZOrder(ZOrder);
}

void UCanvasPanelSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	Slot = nullptr;
}

void UCanvasPanelSlot::SetLayout(const FAnchorData& InLayoutData)
{
	LayoutData = InLayoutData;
	SynchronizeProperties();
}

void UCanvasPanelSlot::SetPosition(FVector2D InPosition)
{
	// Position and size share one margin: position (10, 20) with size (100, 50) is stored as Left
	// 10, Top 20, Right 100, Bottom 50. SetOffsets overwrites all four.
	LayoutData.Offsets.Left = static_cast<float>(InPosition.X);
	LayoutData.Offsets.Top = static_cast<float>(InPosition.Y);
	SynchronizeProperties();
}

void UCanvasPanelSlot::SetSize(FVector2D InSize)
{
	LayoutData.Offsets.Right = static_cast<float>(InSize.X);
	LayoutData.Offsets.Bottom = static_cast<float>(InSize.Y);
	SynchronizeProperties();
}

void UCanvasPanelSlot::SetOffsets(FMargin InOffset)
{
	LayoutData.Offsets = InOffset;
	SynchronizeProperties();
}

void UCanvasPanelSlot::SetAnchors(FAnchors InAnchors)
{
	LayoutData.Anchors = InAnchors;
	SynchronizeProperties();
}

void UCanvasPanelSlot::SetAlignment(FVector2D InAlignment)
{
	LayoutData.Alignment = InAlignment;
	SynchronizeProperties();
}

void UCanvasPanelSlot::SetAutoSize(bool InbAutoSize)
{
	bAutoSize = InbAutoSize;
	SynchronizeProperties();
}

void UCanvasPanelSlot::SetZOrder(int32 InZOrder)
{
	ZOrder = InZOrder;
	SynchronizeProperties();
}
