#pragma once

#include "CoreTypes.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

namespace HostEngine::Private
{
	struct FObjectAccess;
}

/**
 * Identity of an object: class, name, outer, flags and its slot in the object registry. Name, outer, class
 * and flags are already set when the constructors of derived classes run: NewObject hands them over through
 * a construction record that this constructor reads.
 */
class COREUOBJECT_API UObjectBase
{
public:
	UObjectBase(const UObjectBase&) = delete;
	UObjectBase& operator=(const UObjectBase&) = delete;

	UClass* GetClass() const { return ClassPrivate; }
	UObject* GetOuter() const { return OuterPrivate; }
	FName GetFName() const { return NamePrivate; }

	EObjectFlags GetFlags() const { return ObjectFlags; }
	void SetFlags(EObjectFlags NewFlags) { ObjectFlags |= NewFlags; }
	void ClearFlags(EObjectFlags FlagsToClear) { ObjectFlags &= ~FlagsToClear; }
	bool HasAnyFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) != 0; }
	bool HasAllFlags(EObjectFlags FlagsToCheck) const { return (ObjectFlags & FlagsToCheck) == FlagsToCheck; }

	EInternalObjectFlags GetInternalFlags() const;
	bool HasAnyInternalFlags(EInternalObjectFlags FlagsToCheck) const;

	/** Index in the object registry; stable for the object's life. */
	uint32 GetUniqueID() const { return static_cast<uint32>(InternalIndex); }
	/** True when this pointer designates a live object of the registry. */
	bool IsValidLowLevel() const;
	bool IsValidLowLevelFast(bool bRecursive = true) const { return IsValidLowLevel(); }

protected:
	UObjectBase();
	virtual ~UObjectBase();

private:
	friend struct HostEngine::Private::FObjectAccess;

	EObjectFlags ObjectFlags = RF_NoFlags;
	int32 InternalIndex = INDEX_NONE;
	UClass* ClassPrivate = nullptr;
	FName NamePrivate;
	UObject* OuterPrivate = nullptr;
};
