#pragma once

#include "CoreTypes.h"
#include "UObject/ObjectMacros.h"

#include <vector>

class UObjectBase;

/** One slot of the object registry. A new object in a reused slot gets a new serial number. */
struct FUObjectItem
{
	UObjectBase* Object = nullptr;
	int32 Flags = 0;
	int32 SerialNumber = 0;

	EInternalObjectFlags GetFlags() const { return static_cast<EInternalObjectFlags>(Flags); }
	void SetFlags(EInternalObjectFlags In) { Flags |= static_cast<int32>(In); }
	void ClearFlags(EInternalObjectFlags In) { Flags &= ~static_cast<int32>(In); }
	bool HasAnyFlags(EInternalObjectFlags In) const { return (Flags & static_cast<int32>(In)) != 0; }
	bool IsRootSet() const { return HasAnyFlags(EInternalObjectFlags::RootSet); }
	bool IsGarbage() const { return HasAnyFlags(EInternalObjectFlags::Garbage); }
	bool IsUnreachable() const { return HasAnyFlags(EInternalObjectFlags::Unreachable); }
	int32 GetSerialNumber() const { return SerialNumber; }
};

/** Every live object by index; freed slots are reused, most recently freed first. Game thread only. */
class COREUOBJECT_API FUObjectArray
{
public:
	int32 AllocateIndex(UObjectBase* Object);
	void FreeIndex(int32 Index);

	/** Slots ever used (live objects and free slots). */
	int32 GetObjectArrayNum() const { return static_cast<int32>(Objects.size()); }
	/** Live objects. */
	int32 GetObjectArrayNumMinusAvailable() const { return static_cast<int32>(Objects.size() - FreeList.size()); }

	FUObjectItem* IndexToObject(int32 Index)
	{
		return Index >= 0 && Index < GetObjectArrayNum() ? &Objects[static_cast<size_t>(Index)] : nullptr;
	}
	const FUObjectItem* IndexToObject(int32 Index) const
	{
		return Index >= 0 && Index < GetObjectArrayNum() ? &Objects[static_cast<size_t>(Index)] : nullptr;
	}
	FUObjectItem* ObjectToObjectItem(const UObjectBase* Object);
	int32 ObjectToIndex(const UObjectBase* Object) const;
	/** True when Object is the live object of its slot. */
	bool IsValid(const UObjectBase* Object) const;

private:
	std::vector<FUObjectItem> Objects;
	std::vector<int32> FreeList;
	int32 NextSerialNumber = 1;
};

COREUOBJECT_API FUObjectArray& GetUObjectArray();
#define GUObjectArray (GetUObjectArray())
