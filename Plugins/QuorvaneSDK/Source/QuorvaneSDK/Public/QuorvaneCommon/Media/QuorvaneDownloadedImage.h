/*
 * Carries the result of an image download to its listeners: the texture travels with the keycode
 * and size of its image, so one handler can serve several downloads.
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/Media/QuorvaneImageTypes.h"
#include "UObject/ObjectPtr.h"
#include "QuorvaneDownloadedImage.generated.h"

class UTexture2D;

/** The outcome of one image download. */
USTRUCT(BlueprintType)
struct QUORVANESDK_API FQuorvaneDownloadedImage
{
	GENERATED_BODY()

	FQuorvaneDownloadedImage() = default;
	/* Passing a null InTexture builds the failure outcome. */
	FQuorvaneDownloadedImage(UTexture2D* InTexture, const FString& InKeycode, EImageRequestSize InSize)
		: Texture(InTexture)
		, Keycode(InKeycode)
		, Size(InSize)
	{
	}

	/** Null when the download failed. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "DownloadedImage")
	TObjectPtr<UTexture2D> Texture = nullptr;

	/* Needs Size beside it to identify an image, as one keycode can be requested in several sizes. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "DownloadedImage")
	FString Keycode;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "DownloadedImage")
	EImageRequestSize Size = EImageRequestSize::EIRS_Default;
};
