#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Texture.generated.h"

/** Base of the engine's textures. */
UCLASS(abstract, BlueprintType)
class ENGINE_API UTexture : public UObject
{
	GENERATED_BODY()

public:
	/** Pushes the texture's pixels to its render resource; the headless engine only counts the calls. */
	virtual void UpdateResource();
	/** How often UpdateResource ran (HostEngine-only, for tests). */
	int32 GetResourceUpdateCount() const { return ResourceUpdateCount; }

private:
	int32 ResourceUpdateCount = 0;
};
