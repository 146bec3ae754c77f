#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/TopLevelAssetPath.h"

class UClass;
class UObject;

/** What the asset registry knows of one asset without loading it: where it is and its class. */
struct ASSETREGISTRY_API FAssetData
{
	/** "/Game/Data/DA_Settings". */
	FName PackageName;
	/** "/Game/Data". */
	FName PackagePath;
	/** "DA_Settings". */
	FName AssetName;
	/** "/Script/Module.Class". */
	FTopLevelAssetPath AssetClassPath;
	/** What the asset tells about itself without being loaded (a data table's "RowStructure"...). */
	TMap<FName, FString> TagsAndValues;

	FAssetData() = default;
	FAssetData(FName InPackageName, FName InPackagePath, FName InAssetName, FTopLevelAssetPath InAssetClassPath)
		: PackageName(InPackageName), PackagePath(InPackagePath), AssetName(InAssetName), AssetClassPath(InAssetClassPath)
	{
	}

	/** The asset data of a loaded object (a native class is an asset of its script package). */
	explicit FAssetData(const UObject* InAsset);

	/** The value of a tag; false when the asset has no such tag. */
	bool GetTagValue(const FName Tag, FString& OutValue) const
	{
		const FString* Value = TagsAndValues.Find(Tag);
		if (Value)
		{
			OutValue = *Value;
		}
		return Value != nullptr;
	}
	FString GetTagValueRef(const FName Tag) const
	{
		const FString* Value = TagsAndValues.Find(Tag);
		return Value ? *Value : FString();
	}

	bool IsValid() const { return !PackageName.IsNone() && !AssetName.IsNone(); }
	/** "/Game/Data/DA_Settings.DA_Settings". */
	FString GetObjectPathString() const;
	FSoftObjectPath GetSoftObjectPath() const { return FSoftObjectPath(GetObjectPathString()); }
	/** "Class /Game/Data/DA_Settings.DA_Settings". */
	FString GetFullName() const;
	bool IsAssetLoaded() const;
	/** The asset, loading its package if needed; null when it does not load. */
	UObject* GetAsset() const;
	/** The asset's class when it is loaded (native classes always are). */
	UClass* GetClass() const;

	bool operator==(const FAssetData& Other) const { return PackageName == Other.PackageName && AssetName == Other.AssetName; }
	bool operator!=(const FAssetData& Other) const { return !(*this == Other); }
};
