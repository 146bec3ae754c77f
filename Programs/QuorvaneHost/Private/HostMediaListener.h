/*
 * Gathers the results of one media pass: dynamic delegates call the handlers, the stage polls the
 * fields, and Reset empties them before the next pass.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "QuorvaneCommon/Media/QuorvaneDownloadedImage.h"
#include "UObject/Object.h"
#include "HostMediaListener.generated.h"

/** Receives the media downloads' outcomes for the host's media stage and keeps their textures alive. */
UCLASS()
class UHostMediaListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnImageDownloaded(FQuorvaneDownloadedImage DownloadedImage)
	{
		/* Successful and failed downloads both arrive here, so the length of Images counts
		   reports, not successes. */
		Images.Add(DownloadedImage);
	}

	UFUNCTION()
	void OnPdfSucceeded(const TArray<UTexture2D*>& ConvertedImages)
	{
		bPdfDone = true;
		bPdfSucceeded = true;
		PdfPages.Reset();
		for (UTexture2D* Page : ConvertedImages)
		{
			PdfPages.Add(Page);
		}
	}

	UFUNCTION()
	void OnPdfFailed(const TArray<UTexture2D*>& ConvertedImages)
	{
		bPdfDone = true;
		bPdfSucceeded = false;
		PdfPages.Reset();
	}

	void Reset()
	{
		Images.Reset();
		PdfPages.Reset();
		bPdfDone = false;
		bPdfSucceeded = false;
	}

	UPROPERTY()
	TArray<FQuorvaneDownloadedImage> Images;

	UPROPERTY()
	TArray<TObjectPtr<UTexture2D>> PdfPages;

	/* Says that the brochure reported at all; bPdfSucceeded means something only once this is
	   true. */
	bool bPdfDone = false;
	bool bPdfSucceeded = false;
};
