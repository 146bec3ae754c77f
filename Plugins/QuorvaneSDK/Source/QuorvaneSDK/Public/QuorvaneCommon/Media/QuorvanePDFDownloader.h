#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"
#include "Kismet/BlueprintAsyncActionBase.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "QuorvaneCommon/Media/QuorvanePdfPageRenderer.h"
#include "QuorvanePDFDownloader.generated.h"

class UTexture2D;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FPDFDelegate, const TArray<UTexture2D*>&, ConvertedImages);

/**
 * Downloads one PDF document into the file cache and renders every page into a transient texture, in page order.
 * A document whose pages need more pixels than the settings' MaxPdfDocumentMegapixels fails without rendering.
 * Not rooted: the caller keeps it referenced until it completes. Each activation completes exactly once.
 */
UCLASS()
class QUORVANESDK_API UQuorvanePDFDownloader : public UBlueprintAsyncActionBase
{
	GENERATED_BODY()

public:
	UQuorvanePDFDownloader();

	UPROPERTY(BlueprintAssignable, meta = (ToolTip = "Called when the image download is correct"))
	FPDFDelegate OnDownloadSuccess;

	UPROPERTY(BlueprintAssignable, meta = (ToolTip = "Called when the image download fails"))
	FPDFDelegate OnDownloadFail;

	UFUNCTION(BlueprintCallable, meta = (BlueprintInternalUseOnly = "true"), Category = "Quorvane|PDF")
	static UQuorvanePDFDownloader* DownloadPDF(FFilesPDFData PDFData, int32 Ppi = 300);

	void Start(FFilesPDFData InPDFData, int32 InPpi);

	virtual void Activate() override;

	/** Whether a URL may carry the project's credentials: the configured API or CDN origin, over https unless that root is plain http. */
	static bool MayReceiveCredentials(const FString& URL);

protected:
	void CompletedProcess(const TArray<UTexture2D*>& Textures);
	void FailProcess();
	/** The page textures of the cached file; any result but Rendered leaves none (a document over the pixel budget is logged). */
	EQuorvanePdfRenderResult PDFToImageProcess(TArray<UTexture2D*>& OutTextures);

	bool PDFExist() const;
	FString GetFileNameFromData() const;
	bool WriteFileOnDisk(const FString& Path, const TArray<uint8>& Data) const;

	FFilesPDFData PDFData;
	int32 Ppi = 300;

private:
	void HandlePDFRequest(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully);
	/** Completes with the pages when they were rendered; fails otherwise. */
	void CompleteWithPages(EQuorvanePdfRenderResult Result, const TArray<UTexture2D*>& Textures);

	bool bCompleted = false;
};
