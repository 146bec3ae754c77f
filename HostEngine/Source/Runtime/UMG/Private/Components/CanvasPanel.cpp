/*
 * Hosts children on a Slate constraint canvas, one canvas slot for each child. Slots present at
 * rebuild are built together, and later ones are built as they are added.
 */
#include "Components/CanvasPanel.h"

#include "Components/CanvasPanelSlot.h"
#include "Widgets/SCanvas.h"

UCanvasPanelSlot* UCanvasPanel::AddChildToCanvas(UWidget* Content)
{
	return Cast<UCanvasPanelSlot>(AddChild(Content));
}

UClass* UCanvasPanel::GetSlotClass() const
{
	return UCanvasPanelSlot::StaticClass();
}

TSharedRef<SWidget> UCanvasPanel::RebuildWidget()
{
	MyCanvas = SNew(SConstraintCanvas);
	for (UPanelSlot* PanelSlot : Slots)
	{
		if (UCanvasPanelSlot* TypedSlot = Cast<UCanvasPanelSlot>(PanelSlot))
		{
			TypedSlot->BuildSlot(MyCanvas.ToSharedRef());
		}
	}
	return MyCanvas.ToSharedRef();
}

void UCanvasPanel::OnSlotAdded(UPanelSlot* InSlot)
{
	// Without a canvas the slot just waits in Slots until RebuildWidget builds it.
	if (MyCanvas)
	{
		CastChecked<UCanvasPanelSlot>(InSlot)->BuildSlot(MyCanvas.ToSharedRef());
	}
}

void UCanvasPanel::OnSlotRemoved(UPanelSlot* InSlot)
{
	if (MyCanvas && InSlot->Content)
	{
		// The canvas finds its slot by the child's Slate widget, so a child that never built one
		// has nothing to remove.
		if (const TSharedPtr<SWidget> Widget = InSlot->Content->GetCachedWidget())
		{
			MyCanvas->RemoveSlot(Widget.ToSharedRef());
		}
	}
}

void UCanvasPanel::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyCanvas.Reset();
}
