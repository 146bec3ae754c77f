/*
 * Shows a picture that can be downloaded at run time, sized and scaled by two boxes around the
 * image. SetImageFromData starts the download, ReceivedDownloadImage puts the texture or the
 * alternative picture in place, and OnImageStateChanged reports the start and the outcome.
 */
#include "Widgets/QrvImage.h"

#include "Engine/Texture2D.h"
#include "QrvWidgetPalette.h"
#include "QuorvaneCommon/Media/QuorvaneImageDownloader.h"
#include "Widgets/Layout/SBox.h"

TSharedRef<SWidget> UQrvImage::RebuildWidget()
{
	const TSharedRef<SWidget> Image = Super::RebuildWidget();
	// The size override applies to this inner box and the stretch to the outer one, so the sized
	// image is scaled as a whole.
	WrapBox = SNew(SBox)
	[
		Image
	];
	ScaleBox = SNew(SScaleBox).Stretch(EStretch::ScaleToFit)
	[
		WrapBox.ToSharedRef()
	];
	return ScaleBox.ToSharedRef();
}

void UQrvImage::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	OverrideSize.SetBoxOverride(WrapBox);
	if (ScaleBox)
	{
		ScaleBox->SetStretch(Stretch);
	}
	// Every synchronisation shows the alternative picture, a downloaded one too: a rebuilt image starts over.
	if (AltImage)
	{
		SetBrushFromTexture(AltImage, bMatchTexture);
	}
}

void UQrvImage::SetImageFromData(FImageObjectData ImageObjectData, EImageRequestSize SizeImage)
{
	SetChangeState(EImageDownloaderState::EID_Downloading);
	// An earlier downloader is left to finish: whichever result arrives last is shown.
	ImageDownloader = UQuorvaneImageDownloader::DownloadImage(ImageObjectData, SizeImage);
	// Both outcomes share one handler, which tells them apart by the texture. They are bound
	// before Activate so that an early result is not missed.
	ImageDownloader->OnSuccess.AddDynamic(this, &UQrvImage::ReceivedDownloadImage);
	ImageDownloader->OnFail.AddDynamic(this, &UQrvImage::ReceivedDownloadImage);
	ImageDownloader->Activate();
}

void UQrvImage::ReceivedDownloadImage(FQuorvaneDownloadedImage DownloadedImage)
{
	if (DownloadedImage.Texture)
	{
		SetBrushFromTexture(DownloadedImage.Texture, bMatchTexture);
		SetChangeState(EImageDownloaderState::EID_Downloaded);
		return;
	}
	SetBrushFromTexture(AltImage, bMatchTexture);
	SetChangeState(EImageDownloaderState::EID_FailedDownload);
}

void UQrvImage::SetChangeState(EImageDownloaderState State) const
{
	OnImageStateChanged.Broadcast(State);
}

void UQrvImage::ReleaseSlateResources(bool bReleaseChildren)
{
	WrapBox.Reset();
	ScaleBox.Reset();
	Super::ReleaseSlateResources(bReleaseChildren);
}

const FText UQrvImage::GetPaletteCategory()
{
	return QrvWidgetPalette::GetCategory();
}
