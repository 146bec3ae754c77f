#pragma once

#include "CoreMinimal.h"
#include "Components/Image.h"
#include "QuorvaneCommon/Media/QuorvaneDownloadedImage.h"
#include "QuorvaneCommon/Media/QuorvaneImageTypes.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"
#include "Styling/QuorvaneSizeOverride.h"
#include "Widgets/Layout/SScaleBox.h"
#include "QrvImage.generated.h"

class SBox;
class UQuorvaneImageDownloader;
class UTexture2D;

/** Where the download of the image a widget shows stands. */
UENUM(BlueprintType)
enum class EImageDownloaderState : uint8
{
	EID_None UMETA(DisplayName = "None"),
	EID_Downloading UMETA(DisplayName = "Downloading"),
	EID_Downloaded UMETA(DisplayName = "Downloaded"),
	EID_FailedDownload UMETA(DisplayName = "Failed Download"),
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnImageStateChanged, EImageDownloaderState, ImageState);

/**
 * The library's image of the web service: it has the SDK's downloader fetch an image record at a size (from the disk
 * cache when it is there) and shows the texture, or the alternative picture when the download fails. The engine
 * image sits in a box that carries the size override, inside a scale box that fits it into the space it is given.
 */
UCLASS()
class QUORVANEPROUI_API UQrvImage : public UImage
{
	GENERATED_BODY()

public:
	/** Each step of a download: Downloading first, then Downloaded or Failed Download for each result. */
	UPROPERTY(BlueprintAssignable, Category = "ImageDownloader")
	FOnImageStateChanged OnImageStateChanged;

	/** The brush takes the texture's size whenever a texture is set. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageDownloader")
	bool bMatchTexture = true;

	/** Kept for the widget's Blueprint; the widget itself does not read it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageDownloader",
		meta = (DisplayName = "Image", DisplayThumbnail = "true",
			AllowedClasses = "/Script/Engine.Texture,/Script/Engine.MaterialInterface,/Script/Engine.SlateTextureAtlasInterface",
			DisallowedClasses = "/Script/MediaAssets.MediaTexture"))
	TObjectPtr<UObject> DownloadingImage;

	/** Shown at synchronisation and after a failed download. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageDownloader")
	TObjectPtr<UTexture2D> AltImage;

	/** How the scale box fits the picture into the space it is given. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite)
	TEnumAsByte<EStretch::Type> Stretch = EStretch::ScaleToFit;

	/** Size of the box around the picture. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ImageDownloader")
	FQuorvaneSizeOverride OverrideSize;

	/**
	 * Downloads the image at the given size and shows it. Reports Downloading at once, then Downloaded or Failed
	 * Download (showing AltImage) when the download ends; an image in the disk cache is shown before this returns.
	 */
	UFUNCTION(BlueprintCallable, Category = "ImageDownloader")
	void SetImageFromData(FImageObjectData ImageObjectData, EImageRequestSize SizeImage);

	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	virtual const FText GetPaletteCategory() override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

	/** A downloader's result: its texture, or AltImage when there is none. */
	UFUNCTION()
	void ReceivedDownloadImage(FQuorvaneDownloadedImage DownloadedImage);

	void SetChangeState(EImageDownloaderState State) const;

	/** The box around the Slate image, from the rebuild to the release of Slate resources. */
	TSharedPtr<SBox> WrapBox;
	/** The scale box around WrapBox, as long. */
	TSharedPtr<SScaleBox> ScaleBox;

private:
	/** The latest downloader; the reference keeps it alive until it reports. */
	UPROPERTY()
	TObjectPtr<UQuorvaneImageDownloader> ImageDownloader;
};
