/*
 * Resolves object references through GUObjectArray from a stored index and serial number.
 * Assignment records both from the object's slot. Each later read looks the slot up again and
 * accepts it only while the serial number still matches, so a changed slot reads as null.
 */
#include "CoreUObjectPrivate.h"

#include "UObject/WeakObjectPtr.h"

using namespace HostEngine::Private;

FWeakObjectPtr& FWeakObjectPtr::operator=(const UObject* Object)
{
	const FUObjectItem* Item = Object ? GUObjectArray.ObjectToObjectItem(Object) : nullptr;
	if (Item && Item->Object == Object)
	{
		ObjectIndex = FObjectAccess::GetIndex(Object);
		ObjectSerialNumber = Item->SerialNumber;
	}
	else
	{
		Reset();
	}
	return *this;
}

UObject* FWeakObjectPtr::Get(bool bEvenIfGarbage) const
{
	const FUObjectItem* Item = GUObjectArray.IndexToObject(ObjectIndex);
	if (!Item || !Item->Object || Item->SerialNumber != ObjectSerialNumber)
	{
		return nullptr;
	}
	// Unreachable objects read as null even when bEvenIfGarbage is true; the flag only lets
	// garbage ones through.
	if (Item->IsUnreachable() || (!bEvenIfGarbage && Item->IsGarbage()))
	{
		return nullptr;
	}
	return static_cast<UObject*>(Item->Object);
}

bool FWeakObjectPtr::IsStale(bool bIncludingGarbage) const
{
	// INDEX_NONE records no target, so there is nothing to have gone stale.
	if (ObjectIndex == INDEX_NONE)
	{
		return false;
	}
	const FUObjectItem* Item = GUObjectArray.IndexToObject(ObjectIndex);
	if (!Item || !Item->Object || Item->SerialNumber != ObjectSerialNumber || Item->IsUnreachable())
	{
		return true;
	}
	return bIncludingGarbage && Item->IsGarbage();
}

bool FWeakObjectPtr::operator==(const FWeakObjectPtr& Other) const
{
	// Two pointers that both read null are equal, whatever they were set to.
	return (ObjectIndex == Other.ObjectIndex && ObjectSerialNumber == Other.ObjectSerialNumber) || (!IsValid(true) && !Other.IsValid(true));
}
