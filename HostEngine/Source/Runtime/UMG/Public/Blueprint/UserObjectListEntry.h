#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "UserObjectListEntry.generated.h"

class UUserWidget;

UINTERFACE(MinimalAPI)
class UUserObjectListEntry : public UInterface
{
	GENERATED_BODY()
};

/** A user widget that a list view uses as the entry of one item: it is told which item it shows. */
class UMG_API IUserObjectListEntry
{
	GENERATED_BODY()

public:
	/** The item this entry shows now; none before the list set one. */
	UObject* GetListItem() const { return ListItem.Get(); }
	template <typename ItemObjectT>
	ItemObjectT* GetListItem() const
	{
		return Cast<ItemObjectT>(GetListItem());
	}

	/** Gives the entry its item, when the entry widget implements this interface; the list view calls it. */
	static void SetListItemObject(UUserWidget& ListEntryWidget, UObject* ListItemObject);

protected:
	/** The entry now shows ListItemObject; the default lets the Blueprint know. */
	virtual void NativeOnListItemObjectSet(UObject* ListItemObject);

	UFUNCTION(BlueprintImplementableEvent, Category = ObjectListEntry)
	void OnListItemObjectSet(UObject* ListItemObject);

private:
	TWeakObjectPtr<UObject> ListItem;
};
