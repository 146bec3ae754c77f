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
};
