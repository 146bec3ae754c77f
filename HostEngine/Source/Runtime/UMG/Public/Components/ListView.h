#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Templates/SubclassOf.h"
#include "ListView.generated.h"

class UUserWidget;
namespace HostEngine::Private
{
	class SListViewPanel;
}

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnListItemClickedDynamic, UObject*, Item);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnListItemSelectionChangedDynamic, UObject*, Item, bool, bIsSelected);

/**
 * A list of items (any objects), each shown by an entry widget of EntryWidgetClass, which is told its item through
 * IUserObjectListEntry. Entries are made only for the items in view, as the list is laid out, from the scroll offset
 * down until the list's height is filled; an entry that leaves the view is kept and given the next item that comes
 * into it. Before its first layout a list shows nothing. A click selects the entry's item.
 */
UCLASS()
class UMG_API UListView : public UWidget
{
	GENERATED_BODY()

public:
	/** The user widget class of the entries; it should implement IUserObjectListEntry. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = ListEntries, meta = (DesiredEntryInterface = "/Script/UMG.UserObjectListEntry"))
	TSubclassOf<UUserWidget> EntryWidgetClass;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = ListEntries)
	float EntrySpacing = 0.f;

	DECLARE_EVENT_OneParam(UListView, FOnItemClicked, UObject*);
	/** The selection changed to this item; none when it was cleared. */
	DECLARE_EVENT_OneParam(UListView, FOnItemSelectionChanged, UObject*);

	/** Native listeners of a click on an entry, before the click selects its item. */
	FOnItemClicked& OnItemClicked() const { return OnItemClickedEvent; }
	/** Native listeners of the selection: once per change, with the new item or none. */
	FOnItemSelectionChanged& OnItemSelectionChanged() const { return OnItemSelectionChangedEvent; }

	UPROPERTY(BlueprintAssignable, Category = Events, meta = (DisplayName = "On Item Clicked"))
	FOnListItemClickedDynamic BP_OnItemClicked;
	UPROPERTY(BlueprintAssignable, Category = Events, meta = (DisplayName = "On Item Selection Changed"))
	FOnListItemSelectionChangedDynamic BP_OnItemSelectionChanged;

	/** The items to show, in order; none entries are skipped. A selected item that is not among them is let go. */
	UFUNCTION(BlueprintCallable, Category = ListView)
	void SetListItems(const TArray<UObject*>& InListItems);
	UFUNCTION(BlueprintCallable, Category = ListView)
	void AddItem(UObject* Item);
	UFUNCTION(BlueprintCallable, Category = ListView)
	void RemoveItem(UObject* Item);
	UFUNCTION(BlueprintCallable, Category = ListView)
	void ClearListItems();
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	const TArray<UObject*> GetListItems() const;
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	int32 GetNumItems() const { return ListItems.Num(); }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	UObject* GetItemAt(int32 Index) const;
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	int32 GetIndexForItem(const UObject* Item) const;
	/** Lets every entry go; new ones are made for the items in view at the next layout. */
	UFUNCTION(BlueprintCallable, Category = ListView)
	void RegenerateAllEntries();
	/** The entries in view are given their items again at the next layout. */
	UFUNCTION(BlueprintCallable, Category = ListView)
	void RequestRefresh();
	/** The entries of the items in view at the last layout, from the top. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	const TArray<UUserWidget*> GetDisplayedEntryWidgets() const;
	/** The entry showing Item; none when Item was not in view at the last layout. */
	UUserWidget* GetEntryWidgetFromItem(const UObject* Item) const;

	/** How far the list is scrolled, in items: 2.5 shows the third item's lower half at the top. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	float GetScrollOffset() const { return static_cast<float>(ScrollOffset); }
	/** Scrolls to the offset (in items) at the next layout, which keeps the view from running past the last item. */
	UFUNCTION(BlueprintCallable, Category = ListView)
	void SetScrollOffset(float InScrollOffset);
	/** Scrolls the least that brings the item at Index wholly into view, at the next layout. */
	UFUNCTION(BlueprintCallable, Category = ListView)
	void ScrollIndexIntoView(int32 Index);

	UFUNCTION(BlueprintCallable, Category = ListView)
	void SetSelectedItem(UObject* Item);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	UObject* GetSelectedItem() const { return SelectedItem; }
	UFUNCTION(BlueprintCallable, Category = ListView)
	void ClearSelection();
	/** Selects the item at Index; an index outside the items changes nothing. */
	UFUNCTION(BlueprintCallable, Category = ListView)
	void SetSelectedIndex(int32 Index);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	int32 GetNumItemsSelected() const { return SelectedItem ? 1 : 0; }
	template <typename ItemObjectT>
	ItemObjectT* GetSelectedItem() const
	{
		return Cast<ItemObjectT>(GetSelectedItem());
	}

	/** Scrolls the item into view at the next layout and moves the user's navigation to it; nothing for an item not listed. */
	void RequestNavigateToItem(UObject* Item, int32 UserIndex = 0);
	UFUNCTION(BlueprintCallable, Category = ListView, meta = (DisplayName = "Navigate to Item"))
	void BP_NavigateToItem(UObject* Item) { RequestNavigateToItem(Item); }
	/** Headless: the item the last navigation went to (none before any), and whose navigation moved. */
	UObject* GetNavigatedItem() const { return NavigatedItem.Get(); }
	int32 GetNavigatedUserIndex() const { return NavigatedUserIndex; }
	/** Headless: what a person's click on the entry of Item does; nothing for an item not listed. */
	void ClickItem(UObject* Item);

	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

private:
	/** One row in view: its item, its entry and the row widget around the entry, with its height and spacing. */
	struct FGeneratedRow
	{
		UObject* Item = nullptr;
		UUserWidget* Entry = nullptr;
		TSharedPtr<SWidget> Row;
		/** Read by the row's click, so that a row given another item clicks that one. */
		TSharedPtr<TWeakObjectPtr<UObject>> ClickedItem;
		double Height = 0.0;
	};

	void HandleItemClicked(UObject* Item);
	/** Items changed or were refreshed: the next layout makes the rows again. */
	void MarkRowsDirty() { bRowsDirty = true; }
	/** Called by the panel at each layout: makes the rows the size shows, when anything changed since the last. */
	void LayoutRows(HostEngine::Private::SListViewPanel& Panel, const FVector2D& Size, float Scale);
	/** The row of the item at Index, reusing the row that showed it, else a kept entry, else a new one. */
	FGeneratedRow* RowForIndex(int32 Index, TMap<UObject*, FGeneratedRow>& Previous, TMap<UObject*, FGeneratedRow>& Made, float Scale);
	/** The offset that puts the bottom of the item at Index at the bottom of a view Height tall (0 when all above fit). */
	double OffsetShowingAtBottom(int32 Index, double Height, TMap<UObject*, FGeneratedRow>& Previous, TMap<UObject*, FGeneratedRow>& Made, float Scale);
	/** Lets the entries of the rows go into the kept entries. */
	void ReleaseRows(TMap<UObject*, FGeneratedRow>& Rows);

	UPROPERTY(Transient)
	TArray<TObjectPtr<UObject>> ListItems;
	/** The entries of the rows in view, from the top. */
	UPROPERTY(Transient)
	TArray<TObjectPtr<UUserWidget>> EntryWidgets;
	/** Entries of rows that left the view, with their row widgets, ready for the next item that comes into it. */
	UPROPERTY(Transient)
	TArray<TObjectPtr<UUserWidget>> KeptEntries;
	UPROPERTY(Transient)
	TObjectPtr<UObject> SelectedItem;

	TSharedPtr<HostEngine::Private::SListViewPanel> MyList;
	TArray<FGeneratedRow> DisplayedRows;
	TArray<FGeneratedRow> KeptRows;
	/** The item index (and fraction) at the top of the view. */
	double ScrollOffset = 0.0;
	/** An index to bring into view at the next layout, INDEX_NONE for none. */
	int32 PendingScrollIndex = INDEX_NONE;
	FVector2D LastLayoutSize = FVector2D(-1.0, -1.0);
	bool bRowsDirty = true;
	TWeakObjectPtr<UObject> NavigatedItem;
	int32 NavigatedUserIndex = INDEX_NONE;
	mutable FOnItemClicked OnItemClickedEvent;
	mutable FOnItemSelectionChanged OnItemSelectionChangedEvent;
};
