/*
 * Turns the image, PDF and solver callbacks into one list of outcomes that a test can read in
 * order of arrival. Image callbacks first pass through RecordImage, which unwraps the single
 * texture, and then all of them end in Record. Record stores each texture twice: in the outcome
 * for the test, and in a reflected array for the garbage collector.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "QuorvaneCommon/Media/QuorvaneDownloadedImage.h"
#include "UObject/Object.h"
#include "MediaOutcomeRecorder.generated.h"

/** Listens to the media classes' delegates and records every outcome, in order, keeping the textures alive. */
UCLASS()
class UMediaOutcomeRecorder : public UObject
{
	GENERATED_BODY()

public:
	/* A plain struct, so the garbage collector does not see its raw texture pointers; KeptTextures
	   holds the references. */
	struct FOutcome
	{
		/** "ImageSuccess", "ImageFail", "PdfSuccess", "PdfFail" or "Solver". */
		FString Kind;
		FString Keycode;
		TArray<UTexture2D*> Textures;
	};

	UFUNCTION()
	void OnImageSuccess(FQuorvaneDownloadedImage DownloadedImage) { RecordImage(TEXT("ImageSuccess"), DownloadedImage); }

	UFUNCTION()
	void OnImageFail(FQuorvaneDownloadedImage DownloadedImage) { RecordImage(TEXT("ImageFail"), DownloadedImage); }

	UFUNCTION()
	void OnPdfSuccess(const TArray<UTexture2D*>& ConvertedImages) { Record(TEXT("PdfSuccess"), FString(), ConvertedImages); }

	UFUNCTION()
	void OnPdfFail(const TArray<UTexture2D*>& ConvertedImages) { Record(TEXT("PdfFail"), FString(), ConvertedImages); }

	UFUNCTION()
	void OnSolverCompleted(const TArray<UTexture2D*>& ImageTextures) { Record(TEXT("Solver"), FString(), ImageTextures); }

	TArray<FOutcome> Outcomes;

private:
	void RecordImage(const TCHAR* Kind, const FQuorvaneDownloadedImage& Image)
	{
		TArray<UTexture2D*> Textures;
		/* An image without a texture is recorded with an empty array, not with a null entry. */
		if (Image.Texture != nullptr)
		{
			Textures.Add(Image.Texture.Get());
		}
		Record(Kind, Image.Keycode, Textures);
	}

	void Record(const TCHAR* Kind, const FString& Keycode, const TArray<UTexture2D*>& Textures)
	{
		Outcomes.Add({Kind, Keycode, Textures});
		for (UTexture2D* Texture : Textures)
		{
			KeptTextures.Add(Texture);
		}
	}

	UPROPERTY()
	TArray<TObjectPtr<UTexture2D>> KeptTextures;
};
