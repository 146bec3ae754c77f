#pragma once

#include "CoreMinimal.h"

class UObject;
class UPackage;

// The content layer's hooks into the object system: LoadPackage, LoadObject and soft paths load through one, and
// UPackage::SavePackage writes through the other.
namespace HostEngine
{
	/** Reads the file of a long package name and creates its objects; null (with its own error line) when it cannot. */
	using FPackageLoadFunction = UPackage* (*)(const FString& LongPackageName, uint32 LoadFlags);
	COREUOBJECT_API void SetPackageLoader(FPackageLoadFunction Loader);
	COREUOBJECT_API FPackageLoadFunction GetPackageLoader();

	/** Writes Package (its Asset, or its world) to FileName in the content format; false (with its own error line) when it cannot. */
	using FPackageSaveFunction = bool (*)(UPackage& Package, UObject* Asset, const FString& FileName);
	COREUOBJECT_API void SetPackageSaver(FPackageSaveFunction Saver);
}
