/*
 * Lays children out in an SVerticalBox. RebuildWidget builds the existing slots in order and
 * OnSlotAdded the later ones, both through BuildSlot, so a child gets its padding, alignment and
 * size the same way.
 */
#include "Components/VerticalBox.h"

#include "Components/VerticalBoxSlot.h"
#include "Widgets/SBoxPanel.h"

UVerticalBoxSlot* UVerticalBox::AddChildToVerticalBox(UWidget* Content)
{
	return Cast<UVerticalBoxSlot>(AddChild(Content));
}

UClass* UVerticalBox::GetSlotClass() const
{
	return UVerticalBoxSlot::StaticClass();
}

TSharedRef<SWidget> UVerticalBox::RebuildWidget()
{
	MyPanel = SNew(SVerticalBox);
	for (UPanelSlot* PanelSlot : Slots)
	{
		if (UVerticalBoxSlot* TypedSlot = Cast<UVerticalBoxSlot>(PanelSlot))
		{
			TypedSlot->BuildSlot(MyPanel.ToSharedRef());
		}
	}
	return MyPanel.ToSharedRef();
}

void UVerticalBox::OnSlotAdded(UPanelSlot* InSlot)
{
	if (MyPanel)
	{
		CastChecked<UVerticalBoxSlot>(InSlot)->BuildSlot(MyPanel.ToSharedRef());
	}
}

void UVerticalBox::OnSlotRemoved(UPanelSlot* InSlot)
{
	if (MyPanel && InSlot->Content)
	{
		// Found by the child's widget and not by index, so this must run while the child still has
		// it.
		if (const TSharedPtr<SWidget> Widget = InSlot->Content->GetCachedWidget())
		{
			MyPanel->RemoveSlot(Widget.ToSharedRef());
		}
	}
}

void UVerticalBox::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyPanel.Reset();
}
