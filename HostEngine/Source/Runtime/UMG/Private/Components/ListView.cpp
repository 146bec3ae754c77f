#include "Components/ListView.h"

#include "Blueprint/UserObjectListEntry.h"
#include "Blueprint/UserWidget.h"
#include "UMGLog.h"
#include "Widgets/Input/SButton.h"
#include "Widgets/SBoxPanel.h"

void IUserObjectListEntry::SetListItemObject(UUserWidget& ListEntryWidget, UObject* ListItemObject)
{
	if (IUserObjectListEntry* Entry = Cast<IUserObjectListEntry>(&ListEntryWidget))
	{
		Entry->ListItem = ListItemObject;
		Entry->NativeOnListItemObjectSet(ListItemObject);
	}
	else if (ListEntryWidget.GetClass()->ImplementsInterface(UUserObjectListEntry::StaticClass()))
	{
		// An entry Blueprint that implements the interface in its graph only hears the event.
		IUserObjectListEntry::Execute_OnListItemObjectSet(&ListEntryWidget, ListItemObject);
	}
}

void IUserObjectListEntry::NativeOnListItemObjectSet(UObject* ListItemObject)
{
	if (UObject* Object = Cast<UObject>(this))
	{
		Execute_OnListItemObjectSet(Object, ListItemObject);
	}
}

TSharedRef<SWidget> UListView::RebuildWidget()
{
	MyList = SNew(SVerticalBox);
	RegenerateAllEntries();
	return MyList.ToSharedRef();
}

void UListView::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyList.Reset();
}

void UListView::RegenerateAllEntries()
{
	EntryWidgets.Empty();
	if (!MyList)
	{
		return;
	}
	MyList->ClearChildren();
	if (!EntryWidgetClass)
	{
		if (ListItems.Num() > 0)
		{
			UE_LOG(LogUMG, Error, TEXT("%s: the list view has no entry widget class; its %d items are not shown"), *GetPathName(), ListItems.Num());
		}
		return;
	}
	for (UObject* Item : ListItems)
	{
		UUserWidget* Entry = CreateWidget<UUserWidget>(this, EntryWidgetClass.Get());
		if (!Entry)
		{
			continue;
		}
		EntryWidgets.Add(Entry);
		IUserObjectListEntry::SetListItemObject(*Entry, Item);
		static const FButtonStyle NoBackground = []
		{
			FButtonStyle Style;
			for (FSlateBrush* Brush : {&Style.Normal, &Style.Hovered, &Style.Pressed, &Style.Disabled})
			{
				*Brush = FSlateNoResource();
			}
			return Style.SetNormalPadding(FMargin(0.f)).SetPressedPadding(FMargin(0.f));
		}();
		TWeakObjectPtr<UObject> WeakItem = Item;
		MyList->AddSlot().AutoHeight().Padding(FMargin(0.f, 0.f, 0.f, EntrySpacing))
			[
				SNew(SButton)
					.ButtonStyle(&NoBackground)
					.ContentPadding(FMargin(0.f))
					.OnClicked(FOnClicked::CreateWeakLambda(this, [this, WeakItem]()
						{
							HandleItemClicked(WeakItem.Get());
							return FReply::Handled();
						}))
					[
						Entry->TakeWidget()
					]
			];
	}
}

void UListView::SetListItems(const TArray<UObject*>& InListItems)
{
	ListItems.Empty();
	for (UObject* Item : InListItems)
	{
		if (Item)
		{
			ListItems.Add(Item);
		}
	}
	if (NavigatedItem.IsValid() && !ListItems.Contains(NavigatedItem.Get()))
	{
		NavigatedItem.Reset();
	}
	if (SelectedItem && !ListItems.Contains(SelectedItem))
	{
		ClearSelection();
	}
	RegenerateAllEntries();
}

void UListView::AddItem(UObject* Item)
{
	if (!Item)
	{
		UE_LOG(LogUMG, Warning, TEXT("%s: a list item cannot be none; nothing is added"), *GetPathName());
		return;
	}
	ListItems.Add(Item);
	RegenerateAllEntries();
}

void UListView::RemoveItem(UObject* Item)
{
	if (ListItems.Remove(Item) > 0)
	{
		if (SelectedItem == Item)
		{
			ClearSelection();
		}
		RegenerateAllEntries();
	}
}

void UListView::ClearListItems()
{
	SetListItems(TArray<UObject*>());
}

const TArray<UObject*> UListView::GetListItems() const
{
	TArray<UObject*> Items;
	for (UObject* Item : ListItems)
	{
		Items.Add(Item);
	}
	return Items;
}

UObject* UListView::GetItemAt(int32 Index) const
{
	return ListItems.IsValidIndex(Index) ? ListItems[Index].Get() : nullptr;
}

int32 UListView::GetIndexForItem(const UObject* Item) const
{
	for (int32 Index = 0; Index < ListItems.Num(); ++Index)
	{
		if (ListItems[Index] == Item)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

const TArray<UUserWidget*> UListView::GetDisplayedEntryWidgets() const
{
	TArray<UUserWidget*> Entries;
	for (UUserWidget* Entry : EntryWidgets)
	{
		Entries.Add(Entry);
	}
	return Entries;
}

UUserWidget* UListView::GetEntryWidgetFromItem(const UObject* Item) const
{
	for (UUserWidget* Entry : EntryWidgets)
	{
		const IUserObjectListEntry* ListEntry = Cast<IUserObjectListEntry>(Entry);
		if (ListEntry && ListEntry->GetListItem() == Item)
		{
			return Entry;
		}
	}
	return nullptr;
}

void UListView::SetSelectedItem(UObject* Item)
{
	if (Item == SelectedItem || (Item && GetIndexForItem(Item) == INDEX_NONE))
	{
		return;
	}
	UObject* Previous = SelectedItem;
	SelectedItem = Item;
	if (Previous)
	{
		BP_OnItemSelectionChanged.Broadcast(Previous, false);
	}
	if (Item)
	{
		BP_OnItemSelectionChanged.Broadcast(Item, true);
	}
	OnItemSelectionChangedEvent.Broadcast(Item);
}

void UListView::SetSelectedIndex(int32 Index)
{
	if (UObject* Item = GetItemAt(Index))
	{
		SetSelectedItem(Item);
	}
}

void UListView::RequestNavigateToItem(UObject* Item, int32 UserIndex)
{
	if (Item == nullptr || GetIndexForItem(Item) == INDEX_NONE)
	{
		return;
	}
	NavigatedItem = Item;
	NavigatedUserIndex = UserIndex;
}

void UListView::ClearSelection()
{
	SetSelectedItem(nullptr);
}

void UListView::ClickItem(UObject* Item)
{
	if (GetIndexForItem(Item) != INDEX_NONE)
	{
		HandleItemClicked(Item);
	}
}

void UListView::HandleItemClicked(UObject* Item)
{
	if (!Item)
	{
		return;
	}
	OnItemClickedEvent.Broadcast(Item);
	BP_OnItemClicked.Broadcast(Item);
	SetSelectedItem(Item);
}

