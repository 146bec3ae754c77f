#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"

/**
 * The assets of every mounted content folder, found by reading the packages on disk (each query sees the files
 * as they are then), and the assets made in this session that are not saved yet (AssetCreated). Results come in
 * the order of their package names.
 */
class IAssetRegistry
{
public:
	virtual ~IAssetRegistry() = default;

	/** The registry of the AssetRegistry module, loading the module if needed. */
	static ASSETREGISTRY_API IAssetRegistry* Get();
	static IAssetRegistry& GetChecked() { return *Get(); }

	/** Assets whose package is in PackagePath ("/Game/Data"), or below it with bRecursive. */
	virtual bool GetAssetsByPath(FName PackagePath, TArray<FAssetData>& OutAssetData, bool bRecursive = false, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	/** Assets whose class is ClassPathName, or a subclass of it (among loaded classes) with bSearchSubClasses. */
	virtual bool GetAssetsByClass(FTopLevelAssetPath ClassPathName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses = false) const = 0;
	virtual bool GetAssetsByPackageName(FName PackageName, TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	/** The asset at "/Game/Data/A.A"; an invalid entry when there is none. */
	virtual FAssetData GetAssetByObjectPath(const FSoftObjectPath& ObjectPath, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	virtual bool GetAllAssets(TArray<FAssetData>& OutAssetData, bool bIncludeOnlyOnDiskAssets = false) const = 0;
	/** Reads the packages under the given package paths (or folders) again. */
	virtual void ScanPathsSynchronous(const TArray<FString>& InPaths, bool bForceRescan = false) = 0;
	virtual void SearchAllAssets(bool bSynchronousSearch) = 0;
	/** Never true: every search is synchronous. */
	virtual bool IsLoadingAssets() const = 0;
	/** Lists a new asset before its package is saved, for as long as it lives. */
	virtual void AssetCreated(UObject* NewAsset) = 0;
};
