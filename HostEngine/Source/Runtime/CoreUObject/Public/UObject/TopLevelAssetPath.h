#pragma once

#include "CoreMinimal.h"

class UObject;

/** The path of an object directly inside its package: "/Script/Engine.Actor", "/Game/Data/A.A". */
struct COREUOBJECT_API FTopLevelAssetPath
{
	FTopLevelAssetPath() = default;
	FTopLevelAssetPath(FName InPackageName, FName InAssetName) : PackageName(InPackageName), AssetName(InAssetName) {}
	/** "/Package/Path.Asset"; anything else (no dot, a sub-object part) gives the null path. */
	explicit FTopLevelAssetPath(const FString& Path) { TrySetPath(Path); }
	explicit FTopLevelAssetPath(const TCHAR* Path) { TrySetPath(FString(Path)); }
	/** The path of a top-level object (its outer is a package); null for other objects. */
	explicit FTopLevelAssetPath(const UObject* Object);

	bool TrySetPath(const FString& Path);
	FName GetPackageName() const { return PackageName; }
	FName GetAssetName() const { return AssetName; }
	bool IsValid() const { return !PackageName.IsNone() && !AssetName.IsNone(); }
	bool IsNull() const { return !IsValid(); }
	FString ToString() const { return IsValid() ? PackageName.ToString() + TEXT(".") + AssetName.ToString() : FString(); }

	bool operator==(const FTopLevelAssetPath& Other) const { return PackageName == Other.PackageName && AssetName == Other.AssetName; }
	bool operator!=(const FTopLevelAssetPath& Other) const { return !(*this == Other); }
	friend uint32 GetTypeHash(const FTopLevelAssetPath& Path) { return HashCombine(GetTypeHash(Path.PackageName), GetTypeHash(Path.AssetName)); }

private:
	FName PackageName;
	FName AssetName;
};
