#pragma once

#include "CoreMinimal.h"
#include "Engine/StreamableManager.h"
#include "UObject/Object.h"
#include "AssetManager.generated.h"

/** The engine's single asset manager, made on first use and kept for the life of the process. */
UCLASS()
class ENGINE_API UAssetManager : public UObject
{
	GENERATED_BODY()

public:
	static UAssetManager& Get();
	static bool IsInitialized() { return true; }
	static FStreamableManager& GetStreamableManager();

private:
	FStreamableManager StreamableManager;
};
