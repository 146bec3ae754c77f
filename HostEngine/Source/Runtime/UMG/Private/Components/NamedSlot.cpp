/*
 * Shows one child widget inside an SBox. RebuildWidget makes the box around whatever content
 * exists by then; slots added or removed later swap the box's content, and do nothing while there
 * is no box.
 */
#include "Components/NamedSlot.h"

#include "Widgets/Layout/SBox.h"

TSharedRef<SWidget> UNamedSlot::RebuildWidget()
{
	MyBox = SNew(SBox);
	if (UWidget* Content = GetContent())
	{
		MyBox->SetContent(Content->TakeWidget());
	}
	return MyBox.ToSharedRef();
}

void UNamedSlot::OnSlotAdded(UPanelSlot* InSlot)
{
	if (MyBox && InSlot->Content)
	{
		MyBox->SetContent(InSlot->Content->TakeWidget());
	}
}

void UNamedSlot::OnSlotRemoved(UPanelSlot*)
{
	if (MyBox)
	{
		MyBox->SetContent(SNullWidget::NullWidget);
	}
}

void UNamedSlot::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyBox.Reset();
}
