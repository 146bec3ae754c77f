#include "QuorvaneCommon/Media/QuorvaneImageDownloader.h"

#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "HttpModule.h"
#include "ImageUtils.h"
#include "Misc/Paths.h"
#include "QuorvaneCommon/Media/QuorvaneCachedFiles.h"
#include "QuorvaneCommon/Media/QuorvaneMediaResponse.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"
#include "UObject/Package.h"

UQuorvaneImageDownloader* UQuorvaneImageDownloader::DownloadImage(FImageObjectData ImageData, EImageRequestSize SizeImage)
{
	UQuorvaneImageDownloader* Downloader = NewObject<UQuorvaneImageDownloader>(GetTransientPackage());
	Downloader->Start(ImageData, SizeImage);
	return Downloader;
}

void UQuorvaneImageDownloader::Start(FImageObjectData InImageData, EImageRequestSize InSizeImage)
{
	ImageData = InImageData;
	SizeImage = InSizeImage;
}

void UQuorvaneImageDownloader::Activate()
{
	Super::Activate();
	// The engine ties the action to the world's game instance, when it has a world.
	if (UWorld* World = GetWorld())
	{
		RegisterWithGameInstance(World);
	}
	bCompleted = false;

	// The cached file may hold another URL's image under the same name (another size of this image, too), or a file
	// that no longer decodes: either is a miss, and the download that follows replaces it.
	if (UQuorvaneCachedFiles::IsFileCachedForURL(GetFileNameFromURL(), GetImageType(), GetDownloadURL()))
	{
		if (UTexture2D* Cached = LoadImageFromDisk())
		{
			CompleteProcess(Cached);
			return;
		}
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("ImageDownloader: the cached file of %s does not decode; downloading it again"), *QuorvaneSDKLog::EscapeControlCharacters(ImageData.url));
		UQuorvaneCachedFiles::DeleteCachedFile(GetFileNameFromURL(), GetImageType());
	}

	// Outside a world nothing holds the downloader, and its request only points to it weakly: a collection before the
	// reply would lose the result without a word.
	if (!IsRooted())
	{
		AddToRoot();
		bRootedWhileInFlight = true;
	}
	const TSharedRef<IHttpRequest, ESPMode::ThreadSafe> Request = FHttpModule::Get().CreateRequest();
	Request->OnProcessRequestComplete().BindUObject(this, &UQuorvaneImageDownloader::HandleImageRequest);
	Request->SetURL(GetDownloadURL());
	Request->SetVerb(TEXT("GET"));
	Request->ProcessRequest();
}

void UQuorvaneImageDownloader::HandleImageRequest(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bConnectedSuccessfully)
{
	if (!bConnectedSuccessfully || !Response.IsValid() || Response->GetContent().Num() == 0)
	{
		CompleteProcess(nullptr);
		return;
	}
	FString Reason;
	if (!QuorvaneMedia::IsSuccessfulCdnReply(Response, Reason))
	{
		// An error page or a partial file is not the image: caching it would make every later download of this URL fail.
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("ImageDownloader: %s for %s"), *Reason, *QuorvaneSDKLog::EscapeControlCharacters(ImageData.url));
		CompleteProcess(nullptr);
		return;
	}
	// Decoded before it is stored: bytes that are not an image must never reach the cache.
	UTexture2D* Texture = FImageUtils::ImportBufferAsTexture2D(Response->GetContent());
	if (Texture == nullptr)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("ImageDownloader: the reply for %s is not an image"), *QuorvaneSDKLog::EscapeControlCharacters(ImageData.url));
		CompleteProcess(nullptr);
		return;
	}
	if (!UQuorvaneCachedFiles::IsSafeFileName(GetFileNameFromURL()))
	{
		// The URL gives no name the cache can hold: deliver the image without caching it.
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("ImageDownloader: not caching %s, its file name is not usable"), *QuorvaneSDKLog::EscapeControlCharacters(ImageData.url));
	}
	else if (!SaveImageOnCache(Response->GetContent()))
	{
		// The image is good; only the cache could not keep it (a full disk, a name too long for the file system). The file
		// layer's line before this one says why.
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("ImageDownloader: the image of %s is delivered, but the cache folder %s could not keep it; it is downloaded again next time"),
			*QuorvaneSDKLog::EscapeControlCharacters(ImageData.url), *FPaths::GetPath(UQuorvaneCachedFiles::GetFullFileCachePath(GetFileNameFromURL(), GetImageType())));
	}
	CompleteProcess(Texture);
}

void UQuorvaneImageDownloader::CompleteProcess(UTexture2D* Texture)
{
	if (bCompleted)
	{
		return;
	}
	bCompleted = true;
	if (bRootedWhileInFlight)
	{
		RemoveFromRoot();
		bRootedWhileInFlight = false;
	}
	const FQuorvaneDownloadedImage Result(Texture, ImageData.keycode, SizeImage);
	if (Texture != nullptr)
	{
		if (OnSuccess.IsBound())
		{
			OnSuccess.Broadcast(Result);
		}
	}
	else
	{
		UE_LOG(LogTemp, Error, TEXT("Creating texture from response failed"));
		if (OnFail.IsBound())
		{
			OnFail.Broadcast(Result);
		}
	}
	SetReadyToDestroy();
}

EQrvFileType UQuorvaneImageDownloader::GetImageType() const
{
	const FString Extension = GetImageExtension();
	if (Extension.Equals(TEXT("jpg"), ESearchCase::IgnoreCase))
	{
		return EQrvFileType::EFT_JPG;
	}
	return EQrvFileType::EFT_PNG;
}

UTexture2D* UQuorvaneImageDownloader::LoadImageFromDisk() const
{
	const FString Path = UQuorvaneCachedFiles::GetFullFileCachePath(GetFileNameFromURL(), GetImageType());
	return Path.IsEmpty() ? nullptr : FImageUtils::ImportFileAsTexture2D(Path);
}

bool UQuorvaneImageDownloader::SaveImageOnCache(const TArray<uint8>& Data) const
{
	return UQuorvaneCachedFiles::WriteFileOnCache(GetFileNameFromURL(), GetImageType(), Data)
		&& UQuorvaneCachedFiles::RecordSourceURL(GetFileNameFromURL(), GetImageType(), GetDownloadURL());
}

FString UQuorvaneImageDownloader::GetDownloadURL() const
{
	return UQuorvaneUtilsCommon::AppendImageSize(ImageData.url, SizeImage);
}

FString UQuorvaneImageDownloader::GetFileNameFromURL() const
{
	return UQuorvaneCachedFiles::CleanFileNameFromURL(ImageData.url);
}

FString UQuorvaneImageDownloader::GetImageExtension() const
{
	return FPaths::GetExtension(ImageData.url);
}
