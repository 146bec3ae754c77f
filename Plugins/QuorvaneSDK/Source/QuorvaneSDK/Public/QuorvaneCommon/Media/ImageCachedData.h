#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/Media/QuorvaneImageTypes.h"
#include "ImageCachedData.generated.h"

/** One entry of the image solver's index: an image stored in its cache. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FImageCachedData
{
	GENERATED_BODY()

	FImageCachedData() = default;
	FImageCachedData(const FString& InKeycode, EImageRequestSize InSize)
		: Keycode(InKeycode)
		, Size(InSize)
	{
	}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageCacheData")
	FString Keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageCacheData")
	EImageRequestSize Size = EImageRequestSize::EIRS_Default;
};
