#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

struct FSavePackageArgs;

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

	/**
	 * Writes the package to Filename (its own file under a content folder, or any other place), through a temporary
	 * file renamed over it. Saving to the package's own file clears its dirty flag; a copy elsewhere leaves it.
	 * False, with an error line, when there is nothing to save or the file cannot be written.
	 */
	static bool SavePackage(UPackage* InOuter, UObject* InAsset, const TCHAR* Filename, const FSavePackageArgs& SaveArgs);

private:
	bool bDirty = false;
};
