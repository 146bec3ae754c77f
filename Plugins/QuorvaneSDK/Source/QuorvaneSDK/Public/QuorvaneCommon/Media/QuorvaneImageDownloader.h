#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneCommon/Media/QuorvaneCacheTypes.h"
#include "QuorvaneCommon/Media/QuorvaneDownloadedImage.h"
#include "QuorvaneCommon/Media/QuorvaneImageTypes.h"
#include "QuorvaneImageDownloader.generated.h"

class UTexture2D;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FDownloadImageWrapperDelegate, FQuorvaneDownloadedImage, DownloadedImage);

/**
 * Downloads one CDN image into a transient texture through the file cache. A download in flight keeps itself alive
 * until it reports, so a caller may drop it. Each activation completes exactly once, with OnSuccess or OnFail.
 */
UCLASS()
class QUORVANESDK_API UQuorvaneImageDownloader : public UBlueprintAsyncActionBase
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable, meta = (ToolTip = "Called when the image download is correct"))
	FDownloadImageWrapperDelegate OnSuccess;

	UPROPERTY(BlueprintAssignable, meta = (ToolTip = "Called when the image download fails"))
	FDownloadImageWrapperDelegate OnFail;

	UFUNCTION(BlueprintCallable, meta = (BlueprintInternalUseOnly = "true"), Category = "Quorvane|Image")
	static UQuorvaneImageDownloader* DownloadImage(FImageObjectData ImageData, EImageRequestSize SizeImage);

	void Start(FImageObjectData ImageData, EImageRequestSize SizeImage);

	virtual void Activate() override;

	/** Whether the current activation has reported its outcome. */
	bool HasCompleted() const { return bCompleted; }

protected:
	void CompleteProcess(UTexture2D* Texture);
	EQrvFileType GetImageType() const;
	UTexture2D* LoadImageFromDisk() const;
	bool SaveImageOnCache(const TArray<uint8>& Data) const;
	FString GetFileNameFromURL() const;
	/** The record's URL with the requested size's word: what is requested, and what a cached file must have come from. */
	FString GetDownloadURL() const;
	FString GetImageExtension() const;

	FImageObjectData ImageData;
	EImageRequestSize SizeImage = EImageRequestSize::EIRS_Default;

private:
	void HandleImageRequest(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully);

	bool bCompleted = false;
	/** Whether this downloader put itself in the root set for its request, and so takes itself out. */
	bool bRootedWhileInFlight = false;
};
