/*
 * Provides one shared asset manager and loads assets synchronously. A load by request returns a
 * handle whose strong references keep the assets from garbage collection while it lives, whereas
 * LoadSynchronous returns a bare pointer that the caller must keep referenced.
 */
#include "Engine/AssetManager.h"

#include "Engine/StreamableManager.h"
#include "UObject/WeakObjectPtr.h"

UAssetManager& UAssetManager::Get()
{
	// Held weakly so that an engine booted again after a shut-down makes a fresh one.
	static TWeakObjectPtr<UAssetManager> Manager;
	if (!Manager.IsValid())
	{
		UAssetManager* Created = NewObject<UAssetManager>(GetTransientPackage(), NAME_None);
		// The static pointer is weak, so without the root the next garbage collection could take
		// the manager.
		Created->AddToRoot();
		Manager = Created;
	}
	return *Manager.Get();
}

FStreamableManager& UAssetManager::GetStreamableManager()
{
	return Get().StreamableManager;
}

UObject* FStreamableHandle::GetLoadedAsset() const
{
	// The first asset that loaded, which is not the first requested if that one failed.
	return LoadedAssets.IsEmpty() ? nullptr : LoadedAssets[0].Get();
}

void FStreamableHandle::GetLoadedAssets(TArray<UObject*>& OutAssets) const
{
	OutAssets.Reset();
	for (const TStrongObjectPtr<UObject>& Asset : LoadedAssets)
	{
		OutAssets.Add(Asset.Get());
	}
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestSyncLoad(const FSoftObjectPath& TargetToStream)
{
	return RequestSyncLoad(TArray<FSoftObjectPath>{TargetToStream});
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestSyncLoad(TArray<FSoftObjectPath> TargetsToStream)
{
	TargetsToStream.RemoveAll([](const FSoftObjectPath& Path) { return Path.IsNull(); });
	if (TargetsToStream.IsEmpty())
	{
		return nullptr;
	}
	TSharedPtr<FStreamableHandle> Handle = MakeShared<FStreamableHandle>();
	for (const FSoftObjectPath& Path : TargetsToStream)
	{
		if (UObject* Asset = Path.TryLoad())
		{
			// Failed paths leave no entry: with one failure in three the handle holds two assets,
			// and with three failures it is empty but not null.
			Handle->LoadedAssets.Emplace(Asset);
		}
	}
	return Handle;
}

UObject* FStreamableManager::LoadSynchronous(const FSoftObjectPath& Target)
{
	return Target.IsNull() ? nullptr : Target.TryLoad();
}
