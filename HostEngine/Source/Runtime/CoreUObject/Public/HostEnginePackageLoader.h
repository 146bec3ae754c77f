#pragma once

#include "CoreMinimal.h"

class UPackage;

// The content layer's hook into the object system: LoadPackage, LoadObject and soft paths load through it.
namespace HostEngine
{
	/** Reads the file of a long package name and creates its objects; null (with its own error line) when it cannot. */
	using FPackageLoadFunction = UPackage* (*)(const FString& LongPackageName, uint32 LoadFlags);
	COREUOBJECT_API void SetPackageLoader(FPackageLoadFunction Loader);
	COREUOBJECT_API FPackageLoadFunction GetPackageLoader();
}
