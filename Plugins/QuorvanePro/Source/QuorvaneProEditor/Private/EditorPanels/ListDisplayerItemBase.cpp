/*
 * Builds one list entry as a transient object, outside any saved asset, and copies into it the ID,
 * keycode, name and type given.
 */
#include "EditorPanels/ListDisplayerItemBase.h"

#include "UObject/Package.h"

UListDisplayerItemBase* UListDisplayerItemBase::CreateListDisplayerItemBase(int32 InUnitID, const FString& InKeycode, const FString& InDisplayName, EListDisplayItemType Type)
{
	UListDisplayerItemBase* Item = NewObject<UListDisplayerItemBase>(GetTransientPackage());
	Item->UnitID = InUnitID;
	Item->Keycode = InKeycode;
	Item->DisplayName = InDisplayName;
	Item->ItemBaseType = Type;
	return Item;
}
