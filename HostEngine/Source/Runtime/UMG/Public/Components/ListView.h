#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Templates/SubclassOf.h"
#include "ListView.generated.h"

class SVerticalBox;
class UUserWidget;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnListItemClickedDynamic, UObject*, Item);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnListItemSelectionChangedDynamic, UObject*, Item, bool, bIsSelected);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnListItemClickedNative, UObject*);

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

	UPROPERTY(BlueprintAssignable, Category = Events, meta = (DisplayName = "On Item Clicked"))
	FOnListItemClickedDynamic BP_OnItemClicked;
	UPROPERTY(BlueprintAssignable, Category = Events, meta = (DisplayName = "On Item Selection Changed"))
	FOnListItemSelectionChangedDynamic BP_OnItemSelectionChanged;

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
	/** The native side of an item click, before BP_OnItemClicked. */
	FOnListItemClickedNative& OnItemClicked() const { return OnItemClickedEvent; }
	/** A click on the item's entry, as the user makes it (headless input); nothing for an item the list does not show. */
	void ClickItem(UObject* Item);

	UFUNCTION(BlueprintCallable, Category = ListView)
	void SetSelectedItem(UObject* Item);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = ListView)
	UObject* GetSelectedItem() const { return SelectedItem; }
	UFUNCTION(BlueprintCallable, Category = ListView)
	void ClearSelection();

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
	mutable FOnListItemClickedNative OnItemClickedEvent;
};
