/*
 * Stacks children in an SOverlay. Children added before the panel exists are built into it by
 * RebuildWidget, later ones by OnSlotAdded.
 */
#include "Components/Overlay.h"

#include "Components/OverlaySlot.h"
#include "Widgets/SOverlay.h"

UOverlaySlot* UOverlay::AddChildToOverlay(UWidget* Content)
{
	return Cast<UOverlaySlot>(AddChild(Content));
}

UClass* UOverlay::GetSlotClass() const
{
	return UOverlaySlot::StaticClass();
}

TSharedRef<SWidget> UOverlay::RebuildWidget()
{
	MyPanel = SNew(SOverlay);
	for (UPanelSlot* PanelSlot : Slots)
	{
		if (UOverlaySlot* TypedSlot = Cast<UOverlaySlot>(PanelSlot))
		{
			TypedSlot->BuildSlot(MyPanel.ToSharedRef());
		}
	}
	return MyPanel.ToSharedRef();
}

void UOverlay::OnSlotAdded(UPanelSlot* InSlot)
{
	if (MyPanel)
	{
		CastChecked<UOverlaySlot>(InSlot)->BuildSlot(MyPanel.ToSharedRef());
	}
}

void UOverlay::OnSlotRemoved(UPanelSlot* InSlot)
{
	if (MyPanel && InSlot->Content)
	{
		// The Slate slot is found by the child's cached widget, so Content must still be set;
		// RemoveChildAt calls this before clearing it.
		if (const TSharedPtr<SWidget> Widget = InSlot->Content->GetCachedWidget())
		{
			MyPanel->RemoveSlot(Widget.ToSharedRef());
		}
	}
}

void UOverlay::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyPanel.Reset();
}
