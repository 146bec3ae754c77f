#pragma once

#include "CoreMinimal.h"
#include "MediaSource.h"
#include "BaseMediaSource.generated.h"

/** Base of the media sources the engine ships. */
UCLASS(Abstract, BlueprintType)
class MEDIAASSETS_API UBaseMediaSource : public UMediaSource
{
	GENERATED_BODY()
};
