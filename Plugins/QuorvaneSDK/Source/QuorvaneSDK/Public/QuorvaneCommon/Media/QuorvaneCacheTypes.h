#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCacheTypes.generated.h"

/** The areas of the on-disk file cache. */
UENUM(BlueprintType)
enum class EQrvCachedType : uint8
{
	ECT_Images UMETA(DisplayName = "Cache Images"),
	ECT_PDF UMETA(DisplayName = "Cache PDF"),
	ECT_All UMETA(DisplayName = "All Cache"),
};

/** The kinds of file the cache holds; each kind lives in one area. */
UENUM(BlueprintType)
enum class EQrvFileType : uint8
{
	EFT_PNG UMETA(DisplayName = "Image PNG"),
	EFT_JPG UMETA(DisplayName = "Image JPG"),
	EFT_PDF UMETA(DisplayName = "File PDF"),
};
