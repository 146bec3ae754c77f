#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Templates/SubclassOf.h"
#include "ListView.generated.h"

class SVerticalBox;
class UUserWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnListItemClickedDynamic, UObject*, Item);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnListItemSelectionChangedDynamic, UObject*, Item, bool, bIsSelected);

/**
 * A list of items (any objects), each shown by an entry widget of EntryWidgetClass, which is told its item through
 * IUserObjectListEntry. Entries are made when the list is built or refreshed; a click selects the entry's item.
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
	/** Makes the entries again for the current items. */
	UFUNCTION(BlueprintCallable, Category = ListView)
	void RegenerateAllEntries();
	UFUNCTION(BlueprintCallable, Category = ListView)
	void RequestRefresh() { RegenerateAllEntries(); }
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	const TArray<UUserWidget*> GetDisplayedEntryWidgets() const;
	UUserWidget* GetEntryWidgetFromItem(const UObject* Item) const;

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

	/** Scrolls the item into view and moves the user's navigation to it; nothing for an item not listed. */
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
	void HandleItemClicked(UObject* Item);

	UPROPERTY(Transient)
	TArray<TObjectPtr<UObject>> ListItems;
	UPROPERTY(Transient)
	TArray<TObjectPtr<UUserWidget>> EntryWidgets;
	UPROPERTY(Transient)
	TObjectPtr<UObject> SelectedItem;

	TSharedPtr<SVerticalBox> MyList;
	TWeakObjectPtr<UObject> NavigatedItem;
	int32 NavigatedUserIndex = INDEX_NONE;
	mutable FOnItemClicked OnItemClickedEvent;
	mutable FOnItemSelectionChanged OnItemSelectionChangedEvent;
};
