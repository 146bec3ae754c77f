#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/IAssetRegistry.h"
#include "Modules/ModuleInterface.h"

/** The "AssetRegistry" module: FModuleManager::LoadModuleChecked<FAssetRegistryModule>("AssetRegistry").Get(). */
class ASSETREGISTRY_API FAssetRegistryModule : public IModuleInterface
{
public:
	IAssetRegistry& Get() const;
	static IAssetRegistry& GetRegistry();
	/** Tells the registry of an asset made in the editor (the asset tools do for the assets they create). */
	static void AssetCreated(UObject* NewAsset);
};
