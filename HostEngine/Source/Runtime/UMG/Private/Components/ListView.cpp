/*
 * Shows a list of objects as rows of entry widgets, making only the rows needed to fill or measure
 * the view. Changes to items or scrolling mark the rows dirty, and the work happens in LayoutRows,
 * which the panel calls with its size and scale. Rows that leave the view are kept and given to
 * other items later. ScrollOffset counts items, not pixels, and its fraction is the hidden part of
 * the first row. Clicks on a row raise the click events and then select the item.
 */
#include "Components/ListView.h"

#include "Blueprint/UserObjectListEntry.h"
#include "Blueprint/UserWidget.h"
#include "UMGLog.h"
#include "Widgets/Input/SButton.h"
#include "ListViewPanel.h"

void IUserObjectListEntry::SetListItemObject(UUserWidget& ListEntryWidget, UObject* ListItemObject)
{
	if (IUserObjectListEntry* Entry = Cast<IUserObjectListEntry>(&ListEntryWidget))
	{
		// Stored before the hook runs, so the hook can already read the item.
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
		// The native hook forwards to the Blueprint event, so an override that does not call this
		// version keeps the event from firing.
		Execute_OnListItemObjectSet(Object, ListItemObject);
	}
}

namespace
{
	const FButtonStyle& RowButtonStyle()
	{
		// One shared static style, because the row buttons keep a pointer to it and it has to
		// outlive them.
		static const FButtonStyle NoBackground = []
		{
			FButtonStyle Style;
			for (FSlateBrush* Brush : {&Style.Normal, &Style.Hovered, &Style.Pressed, &Style.Disabled})
			{
				*Brush = FSlateNoResource();
			}
			return Style.SetNormalPadding(FMargin(0.f)).SetPressedPadding(FMargin(0.f));
		}();
		return NoBackground;
	}
}

TSharedRef<SWidget> UListView::RebuildWidget()
{
	// The panel's callback holds the list weakly, so a panel that outlives its list lays out
	// nothing.
	TWeakObjectPtr<UListView> WeakThis(this);
	MyList = MakeShared<HostEngine::Private::SListViewPanel>([WeakThis](HostEngine::Private::SListViewPanel& Panel, const FVector2D& Size, float Scale)
	{
		if (UListView* List = WeakThis.Get())
		{
			List->LayoutRows(Panel, Size, Scale);
		}
	});
	// A new panel has no rows: every entry goes back to the kept ones and the first layout shows the view again.
	TMap<UObject*, FGeneratedRow> Previous;
	for (FGeneratedRow& Row : DisplayedRows)
	{
		Previous.Add(Row.Item, MoveTemp(Row));
	}
	DisplayedRows.Empty();
	EntryWidgets.Empty();
	ReleaseRows(Previous);
	// No real size is negative, so the first layout of the new panel cannot be taken for an
	// unchanged one.
	LastLayoutSize = FVector2D(-1.0, -1.0);
	MarkRowsDirty();
	return MyList.ToSharedRef();
}

void UListView::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	// The rows hold the entries' Slate widgets, which hold the entries, whose outer is this list: let them all go.
	if (MyList)
	{
		MyList->ClearRows();
	}
	MyList.Reset();
	DisplayedRows.Empty();
	KeptRows.Empty();
	EntryWidgets.Empty();
	KeptEntries.Empty();
	MarkRowsDirty();
}

void UListView::RegenerateAllEntries()
{
	// Everything is dropped, kept rows included, so the next layout creates new entry widgets.
	// RequestRefresh reuses the widgets instead.
	DisplayedRows.Empty();
	KeptRows.Empty();
	EntryWidgets.Empty();
	KeptEntries.Empty();
	if (MyList)
	{
		MyList->ClearRows();
	}
	MarkRowsDirty();
}

void UListView::RequestRefresh()
{
	// The rows in view are given their items again: let them all go into the kept entries.
	TMap<UObject*, FGeneratedRow> Previous;
	for (FGeneratedRow& Row : DisplayedRows)
	{
		Previous.Add(Row.Item, MoveTemp(Row));
	}
	DisplayedRows.Empty();
	EntryWidgets.Empty();
	ReleaseRows(Previous);
	if (MyList)
	{
		MyList->ClearRows();
	}
	MarkRowsDirty();
}

void UListView::SetScrollOffset(float InScrollOffset)
{
	// Only the lower bound is applied here; LayoutRows applies the upper one from the item count
	// at that time.
	ScrollOffset = FMath::Max(0.0, static_cast<double>(InScrollOffset));
	// An explicit offset cancels an earlier request to bring an item into view.
	PendingScrollIndex = INDEX_NONE;
	MarkRowsDirty();
}

void UListView::ScrollIndexIntoView(int32 Index)
{
	if (ListItems.IsValidIndex(Index))
	{
		// Only remembered, since the scroll depends on row heights that are known during layout.
		PendingScrollIndex = Index;
		MarkRowsDirty();
	}
}

void UListView::ReleaseRows(TMap<UObject*, FGeneratedRow>& Rows)
{
	for (TPair<UObject*, FGeneratedRow>& Pair : Rows)
	{
		// KeptEntries mirrors the entries of KeptRows, so both are filled together here and
		// reduced together in RowForIndex.
		KeptEntries.Add(Pair.Value.Entry);
		KeptRows.Add(MoveTemp(Pair.Value));
	}
	Rows.Empty();
}

// Finds a row in order of cost: already made in this pass, shown before, kept from another item,
// newly created. Index has to be valid. The pointer leads into Made, so it should be used before
// the next call adds to that map. Null means the entry widget could not be created.
UListView::FGeneratedRow* UListView::RowForIndex(int32 Index, TMap<UObject*, FGeneratedRow>& Previous, TMap<UObject*, FGeneratedRow>& Made, float Scale)
{
	UObject* Item = ListItems[Index];
	if (FGeneratedRow* Existing = Made.Find(Item))
	{
		return Existing;
	}
	FGeneratedRow Row;
	// A row that was in view for this item keeps its entry and measured height; the item is not
	// set on it again.
	if (Previous.RemoveAndCopyValue(Item, Row))
	{
		return &Made.Add(Item, MoveTemp(Row));
	}
	if (!KeptRows.IsEmpty())
	{
		Row = KeptRows.Pop();
		KeptEntries.RemoveSingle(Row.Entry);
	}
	else
	{
		Row.Entry = CreateWidget<UUserWidget>(this, EntryWidgetClass.Get());
		if (!Row.Entry)
		{
			return nullptr;
		}
		// The button's click handler reads the item from this shared cell. A reused row only needs
		// a new value in the cell, and its button then reports the new item.
		Row.ClickedItem = MakeShared<TWeakObjectPtr<UObject>>();
		TWeakPtr<TWeakObjectPtr<UObject>> WeakClicked = Row.ClickedItem;
		Row.Row = SNew(SButton)
			.ButtonStyle(&RowButtonStyle())
			.ContentPadding(FMargin(0.f))
			.OnClicked(FOnClicked::CreateWeakLambda(this, [this, WeakClicked]()
				{
					const TSharedPtr<TWeakObjectPtr<UObject>> Clicked = WeakClicked.Pin();
					HandleItemClicked(Clicked ? Clicked->Get() : nullptr);
					return FReply::Handled();
				}))
			[
				Row.Entry->TakeWidget()
			];
	}
	Row.Item = Item;
	*Row.ClickedItem = Item;
	IUserObjectListEntry::SetListItemObject(*Row.Entry, Item);
	// Measured now, as the engine's list measures each row it makes, to know how many fill the view.
	Row.Row->SlatePrepass(Scale);
	// Spacing is part of the row's height: a desired height of 40 with spacing 4 takes 44.
	Row.Height = Row.Row->GetDesiredSize().Y + EntrySpacing;
	return &Made.Add(Item, MoveTemp(Row));
}

// Gives the offset at which the row at Index ends exactly at the bottom of the view, by adding
// heights upwards. With rows of 40, a view of 100 and index 4, rows 4 and 3 use 80 and row 2
// passes the height by 20, so the result is 2 + 20 / 40 = 2.5.
double UListView::OffsetShowingAtBottom(int32 Index, double Height, TMap<UObject*, FGeneratedRow>& Previous, TMap<UObject*, FGeneratedRow>& Made, float Scale)
{
	double Used = 0.0;
	for (int32 Above = Index; Above >= 0; --Above)
	{
		const FGeneratedRow* Row = RowForIndex(Above, Previous, Made, Scale);
		const double RowHeight = Row ? Row->Height : 0.0;
		// The check for a positive height keeps rows that could not be made, counted as 0, out of
		// the division.
		if (Used + RowHeight >= Height && RowHeight > 0.0)
		{
			return Above + (Used + RowHeight - Height) / RowHeight;
		}
		Used += RowHeight;
	}
	// Everything up to Index fits in the view, so no scrolling is needed.
	return 0.0;
}

void UListView::LayoutRows(HostEngine::Private::SListViewPanel& Panel, const FVector2D& Size, float Scale)
{
	// Lets repeated layout calls with the same size return at once unless something marked the
	// rows dirty.
	if (!bRowsDirty && Size == LastLayoutSize)
	{
		return;
	}
	// Cleared before the work, so a change made by an entry while it receives its item asks for
	// another layout.
	bRowsDirty = false;
	LastLayoutSize = Size;
	if (!EntryWidgetClass)
	{
		if (ListItems.Num() > 0)
		{
			UE_LOG(LogUMG, Error, TEXT("%s: the list view has no entry widget class; its %d items are not shown"), *GetPathName(), ListItems.Num());
		}
		Panel.ClearRows();
		return;
	}

	TMap<UObject*, FGeneratedRow> Previous;
	for (FGeneratedRow& Row : DisplayedRows)
	{
		Previous.Add(Row.Item, MoveTemp(Row));
	}
	DisplayedRows.Empty();
	TMap<UObject*, FGeneratedRow> Made;
	const double Height = Size.Y;
	const int32 Count = ListItems.Num();

	// Checked against the count again, as the list may have shrunk since the request.
	if (PendingScrollIndex != INDEX_NONE && PendingScrollIndex < Count)
	{
		// The least scroll that shows the whole item: up to it when it is above the view, down to it when below.
		if (PendingScrollIndex < ScrollOffset)
		{
			ScrollOffset = PendingScrollIndex;
		}
		else
		{
			// An item already in view does not move the list: with rows of 40, a view of 100 and
			// offset 3, item 4 gives 2.5 and 3 stays, while item 6 gives 4.5.
			ScrollOffset = FMath::Max(ScrollOffset, OffsetShowingAtBottom(PendingScrollIndex, Height, Previous, Made, Scale));
		}
	}
	PendingScrollIndex = INDEX_NONE;

	// From the offset down until the height is filled; at least one row, as a list never shows none of its items.
	const auto FillFrom = [&](double Offset, TArray<int32>& OutIndices, double& OutFirstRowOffset) -> double
	{
		OutIndices.Reset();
		const int32 First = FMath::Clamp(static_cast<int32>(Offset), 0, FMath::Max(Count - 1, 0));
		double Used = 0.0;
		OutFirstRowOffset = 0.0;
		for (int32 Index = First; Index < Count && (OutIndices.IsEmpty() || Used < Height); ++Index)
		{
			const FGeneratedRow* Row = RowForIndex(Index, Previous, Made, Scale);
			if (!Row)
			{
				continue;
			}
			if (OutIndices.IsEmpty())
			{
				// The fraction of the offset becomes the hidden part of the first row. At offset
				// 2.5 with rows of 40, 20 is hidden and Used starts at -20, so rows 2, 3 and 4
				// fill a view of 100.
				OutFirstRowOffset = (Offset - First) * Row->Height;
				Used = -OutFirstRowOffset;
			}
			OutIndices.Add(Index);
			Used += Row->Height;
		}
		return Used;
	};
	ScrollOffset = FMath::Clamp(ScrollOffset, 0.0, static_cast<double>(FMath::Max(Count - 1, 0)));
	TArray<int32> Indices;
	double FirstRowOffset = 0.0;
	const double Used = FillFrom(ScrollOffset, Indices, FirstRowOffset);
	// With five rows of 40 and a view of 100, offset 4 fills only 40, so the offset goes back to
	// 2.5. Rows already in Made are reused for the second fill.
	if (Used < Height && ScrollOffset > 0.0 && Count > 0)
	{
		// Scrolled past the end: the last item comes to the bottom of the view.
		ScrollOffset = FMath::Min(ScrollOffset, OffsetShowingAtBottom(Count - 1, Height, Previous, Made, Scale));
		FillFrom(ScrollOffset, Indices, FirstRowOffset);
	}

	TArray<TSharedRef<SWidget>> Widgets;
	TArray<double> Heights;
	EntryWidgets.Reset();
	for (const int32 Index : Indices)
	{
		FGeneratedRow Row;
		// An item listed twice is shown once, as one entry cannot stand in two rows.
		if (!Made.RemoveAndCopyValue(ListItems[Index], Row))
		{
			continue;
		}
		Widgets.Add(Row.Row.ToSharedRef());
		Heights.Add(Row.Height);
		EntryWidgets.Add(Row.Entry);
		DisplayedRows.Add(MoveTemp(Row));
	}
	// Rows measured on the way but not in view, and those that left it, keep their entries for the next items.
	ReleaseRows(Made);
	ReleaseRows(Previous);
	Panel.SetRows(MoveTemp(Widgets), MoveTemp(Heights), FirstRowOffset);
}

void UListView::SetListItems(const TArray<UObject*>& InListItems)
{
	ListItems.Empty();
	for (UObject* Item : InListItems)
	{
		// Null items are dropped, so indices may differ from those of the given array.
		if (Item)
		{
			ListItems.Add(Item);
		}
	}
	if (NavigatedItem.IsValid() && !ListItems.Contains(NavigatedItem.Get()))
	{
		NavigatedItem.Reset();
	}
	// Done after the list is replaced, so selection listeners already see the new items.
	if (SelectedItem && !ListItems.Contains(SelectedItem))
	{
		ClearSelection();
	}
	MarkRowsDirty();
}

void UListView::AddItem(UObject* Item)
{
	if (!Item)
	{
		UE_LOG(LogUMG, Warning, TEXT("%s: a list item cannot be none; nothing is added"), *GetPathName());
		return;
	}
	ListItems.Add(Item);
	MarkRowsDirty();
}

void UListView::RemoveItem(UObject* Item)
{
	// Removes every occurrence of the item, which is why the selection can be cleared without
	// searching again.
	if (ListItems.Remove(Item) > 0)
	{
		if (SelectedItem == Item)
		{
			ClearSelection();
		}
		MarkRowsDirty();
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
		// An item listed more than once gives its first index.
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
	// Only rows in view are searched, so an item scrolled out of it gives null.
	const FGeneratedRow* Row = DisplayedRows.FindByPredicate([Item](const FGeneratedRow& Each) { return Each.Item == Item; });
	return Row ? Row->Entry : nullptr;
}

void UListView::SetSelectedItem(UObject* Item)
{
	// Null is accepted and clears the selection, while an item outside the list is ignored.
	if (Item == SelectedItem || (Item && GetIndexForItem(Item) == INDEX_NONE))
	{
		return;
	}
	UObject* Previous = SelectedItem;
	// Stored before the broadcasts, so listeners read the new selection. The old item is reported
	// as deselected first, then the new one as selected, and the last event carries the new item
	// or null.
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
	// An index out of range leaves the selection as it is.
	if (UObject* Item = GetItemAt(Index))
	{
		SetSelectedItem(Item);
	}
}

void UListView::RequestNavigateToItem(UObject* Item, int32 UserIndex)
{
	const int32 Index = Item ? GetIndexForItem(Item) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		return;
	}
	// The item and user are remembered, and the scroll itself waits for the next layout.
	NavigatedItem = Item;
	NavigatedUserIndex = UserIndex;
	ScrollIndexIntoView(Index);
}

void UListView::ClearSelection()
{
	SetSelectedItem(nullptr);
}

void UListView::ClickItem(UObject* Item)
{
	// A click from code takes the same path as one on a row, but only for an item in the list.
	if (GetIndexForItem(Item) != INDEX_NONE)
	{
		HandleItemClicked(Item);
	}
}

void UListView::HandleItemClicked(UObject* Item)
{
	// Null arrives when the clicked row's item no longer exists.
	if (!Item)
	{
		return;
	}
	// Click events go out before the selection changes, so their listeners still see the previous
	// one.
	OnItemClickedEvent.Broadcast(Item);
	BP_OnItemClicked.Broadcast(Item);
	SetSelectedItem(Item);
}

