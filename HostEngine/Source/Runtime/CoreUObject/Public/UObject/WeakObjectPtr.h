#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

class UObject;

/**
 * A reference that does not keep its object alive: the registry slot index and the slot's serial number.
 * Reads null once the object is destroyed (the slot's serial moves on), and by default while it is garbage.
 */
class COREUOBJECT_API FWeakObjectPtr
{
public:
	FWeakObjectPtr() = default;
	FWeakObjectPtr(decltype(nullptr)) {}
	FWeakObjectPtr(const UObject* Object) { operator=(Object); }
	FWeakObjectPtr(const FWeakObjectPtr&) = default;
	FWeakObjectPtr& operator=(const FWeakObjectPtr&) = default;
	FWeakObjectPtr& operator=(const UObject* Object);

	void Reset()
	{
		ObjectIndex = INDEX_NONE;
		ObjectSerialNumber = 0;
	}
	UObject* Get(bool bEvenIfGarbage = false) const;
	UObject* GetEvenIfUnreachable() const { return Get(true); }
	bool IsValid(bool bEvenIfGarbage = false) const { return Get(bEvenIfGarbage) != nullptr; }
	/** Was set to an object that is gone (or garbage). */
	bool IsStale(bool bIncludingGarbage = true) const;
	/** Never set, or reset. */
	bool IsExplicitlyNull() const { return ObjectIndex == INDEX_NONE; }

	bool operator==(const FWeakObjectPtr& Other) const;
	bool operator!=(const FWeakObjectPtr& Other) const { return !(*this == Other); }

	int32 GetObjectIndex() const { return ObjectIndex; }
	int32 GetObjectSerialNumber() const { return ObjectSerialNumber; }

	friend uint32 GetTypeHash(const FWeakObjectPtr& Ptr)
	{
		return HashCombine(GetTypeHash(Ptr.ObjectIndex), GetTypeHash(Ptr.ObjectSerialNumber));
	}

private:
	int32 ObjectIndex = INDEX_NONE;
	int32 ObjectSerialNumber = 0;
};
