#pragma once

#include "CoreMinimal.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/StrongObjectPtr.h"

/** What a load request brought in; the loaded assets stay referenced while the handle lives. */
struct ENGINE_API FStreamableHandle
{
	/** The first asset loaded, or null when none could be. */
	UObject* GetLoadedAsset() const;
	void GetLoadedAssets(TArray<UObject*>& OutAssets) const;
	bool HasLoadCompleted() const { return true; }

private:
	friend struct FStreamableManager;
	TArray<TStrongObjectPtr<UObject>> LoadedAssets;
};

/** Loads assets by soft path. Everything loads on the game thread, so every request is synchronous here. */
struct ENGINE_API FStreamableManager
{
	/** Null for an empty path; a path that fails to load is reported by the loader and left out of the handle. */
	TSharedPtr<FStreamableHandle> RequestSyncLoad(const FSoftObjectPath& TargetToStream);
	TSharedPtr<FStreamableHandle> RequestSyncLoad(TArray<FSoftObjectPath> TargetsToStream);

	/** The asset, loading it when needed; null for an empty or missing path. */
	UObject* LoadSynchronous(const FSoftObjectPath& Target);
};
