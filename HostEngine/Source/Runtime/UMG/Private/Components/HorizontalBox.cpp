/*
 * Lays children out in a row on a Slate horizontal box, one slot for each child. RebuildWidget
 * builds the existing slots in order, and slots added later are built at once.
 */
#include "Components/HorizontalBox.h"

#include "Components/HorizontalBoxSlot.h"
#include "Widgets/SBoxPanel.h"

UHorizontalBoxSlot* UHorizontalBox::AddChildToHorizontalBox(UWidget* Content)
{
	return Cast<UHorizontalBoxSlot>(AddChild(Content));
}

UClass* UHorizontalBox::GetSlotClass() const
{
	return UHorizontalBoxSlot::StaticClass();
}

TSharedRef<SWidget> UHorizontalBox::RebuildWidget()
{
	MyPanel = SNew(SHorizontalBox);
	for (UPanelSlot* PanelSlot : Slots)
	{
		if (UHorizontalBoxSlot* TypedSlot = Cast<UHorizontalBoxSlot>(PanelSlot))
		{
			TypedSlot->BuildSlot(MyPanel.ToSharedRef());
		}
	}
	return MyPanel.ToSharedRef();
}

void UHorizontalBox::OnSlotAdded(UPanelSlot* InSlot)
{
	// Before the Slate box exists, the slot only waits in Slots for RebuildWidget.
	if (MyPanel)
	{
		CastChecked<UHorizontalBoxSlot>(InSlot)->BuildSlot(MyPanel.ToSharedRef());
	}
}

void UHorizontalBox::OnSlotRemoved(UPanelSlot* InSlot)
{
	if (MyPanel && InSlot->Content)
	{
		// Removal needs the child's Slate widget as the key, so a child that was never built is
		// skipped.
		if (const TSharedPtr<SWidget> Widget = InSlot->Content->GetCachedWidget())
		{
			MyPanel->RemoveSlot(Widget.ToSharedRef());
		}
	}
}

void UHorizontalBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyPanel.Reset();
}
