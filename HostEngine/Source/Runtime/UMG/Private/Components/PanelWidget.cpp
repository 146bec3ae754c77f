/*
 * Keeps the ordered slots of a panel and the links between parent, slot and child. AddChild and
 * RemoveChildAt change the list and call OnSlotAdded or OnSlotRemoved, where a subclass mirrors
 * the change in Slate. The content widget methods work on slot 0 of the same list.
 */
#include "Components/PanelWidget.h"

#include "Components/ContentWidget.h"

UWidget* UPanelWidget::GetChildAt(int32 Index) const
{
	return Slots.IsValidIndex(Index) && Slots[Index] ? Slots[Index]->Content.Get() : nullptr;
}

TArray<UWidget*> UPanelWidget::GetAllChildren() const
{
	TArray<UWidget*> Children;
	for (const UPanelSlot* PanelSlot : Slots)
	{
		// An empty slot gives a null entry, so indices here match those of GetChildAt.
		Children.Add(PanelSlot ? PanelSlot->Content.Get() : nullptr);
	}
	return Children;
}

int32 UPanelWidget::GetChildIndex(const UWidget* Content) const
{
	for (int32 Index = 0; Index < Slots.Num(); ++Index)
	{
		if (Slots[Index] && Slots[Index]->Content == Content)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

UClass* UPanelWidget::GetSlotClass() const
{
	return UPanelSlot::StaticClass();
}

UPanelSlot* UPanelWidget::AddChild(UWidget* Content)
{
	if (!Content || !CanAddMoreChildren())
	{
		return nullptr;
	}
	// Leaving the old parent first keeps a widget in one panel at a time.
	Content->RemoveFromParent();
	UPanelSlot* NewSlot = NewObject<UPanelSlot>(this, GetSlotClass(), NAME_None, RF_Transactional);
	NewSlot->Content = Content;
	NewSlot->Parent = this;
	Content->Slot = NewSlot;
	Slots.Add(NewSlot);
	OnSlotAdded(NewSlot);
	return NewSlot;
}

bool UPanelWidget::RemoveChildAt(int32 Index)
{
	if (!Slots.IsValidIndex(Index))
	{
		return false;
	}
	UPanelSlot* PanelSlot = Slots[Index];
	// Called while the slot still has its Content, through which a subclass finds the Slate widget
	// to remove.
	OnSlotRemoved(PanelSlot);
	Slots.RemoveAt(Index);
	if (PanelSlot)
	{
		if (PanelSlot->Content)
		{
			PanelSlot->Content->Slot = nullptr;
		}
		PanelSlot->ReleaseSlateResources(false);
		PanelSlot->Parent = nullptr;
		PanelSlot->Content = nullptr;
	}
	return true;
}

bool UPanelWidget::RemoveChild(UWidget* Content)
{
	const int32 Index = GetChildIndex(Content);
	return Index != INDEX_NONE && RemoveChildAt(Index);
}

void UPanelWidget::ClearChildren()
{
	while (Slots.Num() > 0)
	{
		RemoveChildAt(Slots.Num() - 1);
	}
}

void UPanelWidget::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	if (bReleaseChildren)
	{
		for (UPanelSlot* PanelSlot : Slots)
		{
			if (PanelSlot)
			{
				PanelSlot->ReleaseSlateResources(true);
			}
		}
	}
}

UWidget* UContentWidget::GetContent() const
{
	return GetChildAt(0);
}

UPanelSlot* UContentWidget::GetContentSlot() const
{
	return Slots.Num() > 0 ? Slots[0].Get() : nullptr;
}

UPanelSlot* UContentWidget::SetContent(UWidget* Content)
{
	if (GetChildrenCount() > 0)
	{
		RemoveChildAt(0);
	}
	// A null Content is refused here, so SetContent(nullptr) just empties the widget.
	return AddChild(Content);
}
