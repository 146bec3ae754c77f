/*
 * Builds asset records from loaded objects and resolves records back to objects and classes. The
 * object path made from package and asset name is the key for both finding and loading.
 */
#include "AssetRegistry/AssetData.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

FAssetData::FAssetData(const UObject* InAsset)
{
	if (!InAsset)
	{
		return;
	}
	const UPackage* Package = InAsset->GetOutermost();
	PackageName = Package->GetFName();
	const FString PackageString = PackageName.ToString();
	int32 LastSlash = INDEX_NONE;
	PackageString.FindLastChar(TEXT('/'), LastSlash);
	// "/Game/Data/DA_Settings" has its last slash at 10, giving "/Game/Data"; a name with no slash
	// past the first character is its own path.
	PackagePath = LastSlash > 0 ? FName(*PackageString.Left(LastSlash)) : PackageName;
	AssetName = InAsset->GetFName();
	AssetClassPath = FTopLevelAssetPath(InAsset->GetClass());
}

FString FAssetData::GetObjectPathString() const
{
	return IsValid() ? PackageName.ToString() + TEXT(".") + AssetName.ToString() : FString();
}

FString FAssetData::GetFullName() const
{
	return AssetClassPath.GetAssetName().ToString() + TEXT(" ") + GetObjectPathString();
}

bool FAssetData::IsAssetLoaded() const
{
	// Only looks in memory, whereas GetAsset may load.
	return IsValid() && StaticFindObject(nullptr, nullptr, *GetObjectPathString()) != nullptr;
}

UObject* FAssetData::GetAsset() const
{
	return IsValid() ? StaticLoadObject(nullptr, nullptr, *GetObjectPathString()) : nullptr;
}

UClass* FAssetData::GetClass() const
{
	// Null when the class is not in memory; it is never loaded here.
	return AssetClassPath.IsValid() ? FindObject<UClass>(nullptr, *AssetClassPath.ToString()) : nullptr;
}
