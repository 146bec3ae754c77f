#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ImageWriteBlueprintLibrary.generated.h"

class UTexture;

/** File formats ExportToDisk writes. */
UENUM(BlueprintType)
enum class EDesiredImageFormat : uint8
{
	PNG,
	JPG,
	BMP,
};

DECLARE_DYNAMIC_DELEGATE_OneParam(FOnImageWriteComplete, bool, bSuccess);

/** How ExportToDisk writes a texture. */
USTRUCT(BlueprintType)
struct IMAGEWRITEQUEUE_API FImageWriteOptions
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Image")
	EDesiredImageFormat Format = EDesiredImageFormat::PNG;

	/** Called on the game thread when the file is written or the write failed. */
	UPROPERTY(BlueprintReadWrite, Category = "Image")
	FOnImageWriteComplete OnComplete;

	/** 0 is the format's default; 1 to 100 for JPEG. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Image")
	int32 CompressionQuality = 0;

	/** Without it an existing file is kept and the write fails. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Image")
	bool bOverwriteFile = true;

	/** Encode and write on the image write queue's thread instead of before returning. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Image")
	bool bAsync = true;

	/** Called after OnComplete, with the same outcome. */
	TFunction<void(bool)> NativeOnComplete;
};

UCLASS()
class IMAGEWRITEQUEUE_API UImageWriteBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * Writes the texture's pixels (an 8-bit BGRA or RGBA UTexture2D) to an image file. The pixels are copied
	 * at once; encoding and writing happen on the image write queue unless bAsync is off. The completion
	 * always comes, false (logged) when the texture cannot be read or the file cannot be written.
	 */
	UFUNCTION(BlueprintCallable, Category = "Rendering|Image")
	static void ExportToDisk(UTexture* Texture, const FString& Filename, const FImageWriteOptions& Options);
};
