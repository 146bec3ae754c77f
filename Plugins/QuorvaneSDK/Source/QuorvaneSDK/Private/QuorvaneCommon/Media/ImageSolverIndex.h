#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/Media/ImageCachedData.h"
#include "ImageSolverIndex.generated.h"

/** The contents of the image solver's index file. */
USTRUCT()
struct FImageSolverIndex
{
	GENERATED_BODY()

	UPROPERTY()
	TArray<FImageCachedData> CachedImages;
};
