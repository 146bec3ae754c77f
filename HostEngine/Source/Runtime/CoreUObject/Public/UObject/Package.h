#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

/** A top-level object named by its path ("/Script/Engine", "/Game/Maps/Lobby", "/Engine/Transient"). */
class COREUOBJECT_API UPackage : public UObject
{
	DECLARE_HOSTENGINE_INTRINSIC_CLASS(UPackage, UObject, "/Script/CoreUObject")

public:
	UPackage() = default;

	bool IsDirty() const { return bDirty; }
	void SetDirtyFlag(bool bIsDirty) { bDirty = bIsDirty; }
	bool MarkPackageDirty() { bDirty = true; return true; }
	FName GetPackageName() const { return GetFName(); }

private:
	bool bDirty = false;
};
