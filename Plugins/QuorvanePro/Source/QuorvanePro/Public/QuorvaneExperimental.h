#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "QuorvaneExperimental.generated.h"

class UFileMediaSource;
class UTexture;

/** One video of the project's Movies folder, ready for a media player. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FVideoResourceReader
{
	GENERATED_BODY()

	FVideoResourceReader() = default;
	FVideoResourceReader(const FString& InVideoName, UFileMediaSource* InSourceVideo, UTexture* InThumbnail)
		: VideoName(InVideoName), SourceVideo(InSourceVideo), Thumbnail(InThumbnail)
	{
	}

	/** The file's base name, without folder and extension. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "VideoResourceReader")
	FString VideoName;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "VideoResourceReader")
	TObjectPtr<UFileMediaSource> SourceVideo = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "VideoResourceReader")
	TObjectPtr<UTexture> Thumbnail = nullptr;
};

/** Experimental features to test new implementations or have internal features for different projects */
UCLASS()
class QUORVANEPRO_API UQuorvaneExperimental : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * The ".mp4", ".avi" and ".mov" files directly inside the project's Content/Movies folder, each with a new file
	 * media source. Empty when the folder does not exist. The sources live only as long as the caller keeps them.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneExperimental|VideoReader")
	static TArray<FVideoResourceReader> GetListVideoResourcesOnMoviesFolder();
};
