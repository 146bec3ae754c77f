#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneCommon/Media/ImageCachedData.h"
#include "QuorvaneCommon/Media/QuorvaneDownloadedImage.h"
#include "QuorvaneCommon/Media/QuorvaneImageTypes.h"
#include "UObject/Object.h"
#include "ImageSolver.generated.h"

class UQuorvaneImageDownloader;
class UTexture2D;

DECLARE_DYNAMIC_DELEGATE_OneParam(FOnImageSolverResolution, const TArray<UTexture2D*>&, ImageTextures);
DECLARE_DELEGATE_OneParam(FOnImageSolverResolutionNative, const TArray<UTexture2D*>&);

/**
 * Turns a list of images into textures and reports once when every image is delivered or has failed. Keeps its own
 * cache of "<keycode>-<size>.jpg" files with an index ("ImagesData"); images not in it, or whose file no longer loads,
 * are downloaded, stored and indexed. Not rooted: the caller keeps the solver referenced until its completion.
 */
UCLASS(NotBlueprintable)
class QUORVANESDK_API UImageSolver : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Quorvane Images Solver", meta = (ToolTip = "Creates the Image Solver and returns an instance."))
	static UImageSolver* CreateImagesSolver();

	UFUNCTION(BlueprintCallable, Category = "Quorvane Images Solver")
	void RunImageSolver(TArray<FImageObjectData> InImagesData, EImageRequestSize InSizeImage, const FOnImageSolverResolution& InOnCompleted);

	void RunImageSolverWithDelegate(TArray<FImageObjectData> InImagesData, EImageRequestSize InSizeImage, const FOnImageSolverResolutionNative& InOnCompleted);

	UFUNCTION()
	void InitCachePath();

	UFUNCTION()
	bool IsCachedImage(const FString ImageKeycode, const EImageRequestSize InSizeImage);

	UFUNCTION()
	void LoadImageCacheData();

	UFUNCTION()
	UTexture2D* LoadImageFromCache(const FString KeyCode, const EImageRequestSize ImgSize, bool& bSuccessful);

	UFUNCTION()
	void OnDownloadedImage(FQuorvaneDownloadedImage DownloadedImage);

	UFUNCTION()
	void SaveImageCacheData(const FString Keycode, const EImageRequestSize ImgSize);

	UFUNCTION()
	void SaveImageToCache(const FString Keycode, const EImageRequestSize ImgSize, UTexture2D* TextureToSave);

	/** The images of the latest run that could not be delivered: failed downloads and replies that are not images. */
	UFUNCTION(BlueprintPure, Category = "Quorvane Images Solver")
	TArray<FImageCachedData> GetFailedImages() const { return FailedImages; }

	TArray<UTexture2D*> GetDownloadedImages() const;
	const TArray<FImageCachedData>& GetCachedImages() const { return CachedImages; }
	const FString& GetCachePath() const { return CachePath; }

protected:
	void RunImageSolverProcess();

private:
	UFUNCTION()
	void OnFailedImage(FQuorvaneDownloadedImage DownloadedImage);

	void CheckOnCompleted();
	void BroadcastCompleted();
	/** An image that will not be delivered still counts towards the completion of the run. */
	void CountFailedImage(const FString& Keycode, EImageRequestSize Size);
	void DownloadImage(const FImageObjectData& Image, EImageRequestSize Size);
	const FImageCachedData* FindCachedEntry(const FString& Keycode, EImageRequestSize Size) const;
	void ForgetDownloader(const FQuorvaneDownloadedImage& DownloadedImage);
	/** The image file name without folder and ".jpg"; also the name the cache may refuse (see IsCacheableName). */
	static FString AppendImageKeycodeAndSize(FString Keycode, EImageRequestSize Size);
	static bool IsCacheableName(const FString& Keycode, EImageRequestSize Size);
	FString GetImageFilePath(const FString& Keycode, EImageRequestSize Size) const;

	UPROPERTY()
	TArray<TObjectPtr<UTexture2D>> DownloadedImagesList;

	UPROPERTY(SaveGame)
	TArray<FImageCachedData> CachedImages;

	/** Downloads of the current run not yet completed; held here because nothing else keeps them alive. */
	UPROPERTY()
	TArray<TObjectPtr<UQuorvaneImageDownloader>> InFlightDownloaders;

	/** Downloaded textures waiting for their delayed save, kept alive until it runs. */
	UPROPERTY()
	TArray<TObjectPtr<UTexture2D>> TexturesAwaitingSave;

	TArray<FImageObjectData> ImagesData;
	TArray<FImageCachedData> FailedImages;
	EImageRequestSize SizeImage = EImageRequestSize::EIRS_Profile;
	FOnImageSolverResolution OnCompleted;
	FOnImageSolverResolutionNative OnCompletedNative;
	FString CachePath;
	int32 PendingCount = 0;
};
