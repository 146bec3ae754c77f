#include "AssetRegistry/AssetData.h"

#include "UObject/Class.h"
#include "UObject/Object.h"
#include "UObject/UObjectGlobals.h"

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
	return IsValid() && StaticFindObject(nullptr, nullptr, *GetObjectPathString()) != nullptr;
}

UObject* FAssetData::GetAsset() const
{
	return IsValid() ? StaticLoadObject(nullptr, nullptr, *GetObjectPathString()) : nullptr;
}

UClass* FAssetData::GetClass() const
{
	return AssetClassPath.IsValid() ? FindObject<UClass>(nullptr, *AssetClassPath.ToString()) : nullptr;
}
