#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"

class UToolMenu;

/** The content browsers of the editor. Headless, what they are asked to show is recorded. */
class CONTENTBROWSER_API IContentBrowserSingleton
{
public:
	virtual ~IContentBrowserSingleton() = default;

	/** The browsers of the ContentBrowser module, loading it if needed. */
	static IContentBrowserSingleton& Get();

	/** Selects and shows the assets in a browser. */
	virtual void SyncBrowserToAssets(const TArray<UObject*>& AssetList, bool bAllowLockedBrowsers = false, bool bFocusContentBrowser = true,
		const FName& InstanceName = FName(), bool bNewSpawnBrowser = false) = 0;
	virtual void SyncBrowserToAssets(const TArray<FAssetData>& AssetDataList, bool bAllowLockedBrowsers = false, bool bFocusContentBrowser = true,
		const FName& InstanceName = FName(), bool bNewSpawnBrowser = false) = 0;

	/** One request to show assets: their object paths, and how. */
	struct FSyncRequest
	{
		TArray<FString> ObjectPaths;
		bool bAllowLockedBrowsers = false;
		bool bFocusContentBrowser = true;
		FName InstanceName;
		bool bNewSpawnBrowser = false;
	};
	virtual const TArray<FSyncRequest>& GetSyncRequests() const = 0;
	virtual void ResetSyncRequests() = 0;

	/**
	 * Right-clicks the selection: the context menu of the first selected asset's class (or of its nearest parent class
	 * that has one), generated for a selection context holding the assets in their order. Null when none has a menu.
	 * The menu and its context stay until the next right-click.
	 */
	virtual UToolMenu* OpenAssetContextMenu(const TArray<FAssetData>& SelectedAssets) = 0;
};
