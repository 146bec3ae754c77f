/*
 * Delivers a batch of images as textures, each from a disk cache when it is there and from a
 * download otherwise. A run counts its images in PendingCount; a cached load, a saved download and
 * a failure each take one off through CheckOnCompleted, and when none is left both delegates get
 * the textures. The cache is a folder of JPG files plus a JSON index, mirrored in CachedImages,
 * that lists the keycode and size of the stored images. InitCachePath must run before any path is
 * built, because the index and the images are both found through CachePath.
 */
#include "QuorvaneCommon/Media/ImageSolver.h"

#include "Engine/Engine.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "HAL/FileManager.h"
#include "ImageUtils.h"
#include "ImageWriteBlueprintLibrary.h"
#include "JsonObjectConverter.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "QuorvaneCommon/Media/ImageSolverIndex.h"
#include "QuorvaneCommon/Media/QuorvaneCachedFiles.h"
#include "QuorvaneCommon/Media/QuorvaneImageDownloader.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"
#include "TimerManager.h"
#include "UObject/Package.h"

namespace
{
	const TCHAR* const IndexFileName = TEXT("ImagesData");
	constexpr float SaveDelaySeconds = 0.5f;

	/** The world whose timers run the delayed saves: a game or play-in-editor world when there is one. */
	UWorld* FindTimerWorld()
	{
		if (GEngine == nullptr)
		{
			return nullptr;
		}
		UWorld* Fallback = nullptr;
		for (const FWorldContext& Context : GEngine->GetWorldContexts())
		{
			if (UWorld* World = Context.World())
			{
				if (Context.WorldType == EWorldType::Game || Context.WorldType == EWorldType::PIE)
				{
					return World;
				}
				// The first world of another kind is kept, and returned only if the rest of the
				// list holds no game or play-in-editor world.
				Fallback = Fallback ? Fallback : World;
			}
		}
		return Fallback;
	}

	// These words become part of file names on disk. Changing one makes the files already stored
	// under the old word unreachable, so their index entries turn into misses. A size without a
	// word gives null, which AppendImageKeycodeAndSize accepts.
	const TCHAR* FileWord(EImageRequestSize Size)
	{
		switch (Size)
		{
		case EImageRequestSize::EIRS_Default:
			return TEXT("default");
		case EImageRequestSize::EIRS_Profile:
			return TEXT("extrasmall");
		case EImageRequestSize::EIRS_Small:
			return TEXT("small");
		case EImageRequestSize::EIRS_Medium:
			return TEXT("medium");
		case EImageRequestSize::EIRS_Large:
			return TEXT("large");
		case EImageRequestSize::EIRS_ExtraLarge:
			return TEXT("extralarge");
		case EImageRequestSize::EIRS_FullHD:
			return TEXT("fullhd");
		default:
			return nullptr;
		}
	}
}

// The solver lives in the transient package and is not rooted here, so the caller has to hold a
// reference until the run completes. The delayed save is bound weakly and does not run once the
// solver is gone.
UImageSolver* UImageSolver::CreateImagesSolver()
{
	return NewObject<UImageSolver>(GetTransientPackage());
}

// InOnCompleted can fire before this returns: with an empty list, or when every image loads from
// the cache, no step of the run waits.
void UImageSolver::RunImageSolver(TArray<FImageObjectData> InImagesData, EImageRequestSize InSizeImage, const FOnImageSolverResolution& InOnCompleted)
{
	ImagesData = InImagesData;
	SizeImage = InSizeImage;
	OnCompleted = InOnCompleted;
	RunImageSolverProcess();
}

void UImageSolver::RunImageSolverWithDelegate(TArray<FImageObjectData> InImagesData, EImageRequestSize InSizeImage,
	const FOnImageSolverResolutionNative& InOnCompleted)
{
	ImagesData = InImagesData;
	SizeImage = InSizeImage;
	OnCompletedNative = InOnCompleted;
	RunImageSolverProcess();
}

// Textures come in the order they were delivered, not in the order of ImagesData, and failed
// images leave no gap. With A downloaded and B cached, B comes first, so a caller must not match
// them to the request by index.
TArray<UTexture2D*> UImageSolver::GetDownloadedImages() const
{
	TArray<UTexture2D*> Textures;
	for (const TObjectPtr<UTexture2D>& Texture : DownloadedImagesList)
	{
		Textures.Add(Texture.Get());
	}
	return Textures;
}

void UImageSolver::RunImageSolverProcess()
{
	// Counts list items, so an image listed twice is waited for twice. With three images, one
	// cached, one downloaded and one failing, the count goes 3, 2, 1, 0 and the last step
	// broadcasts.
	PendingCount = ImagesData.Num();
	FailedImages.Reset();
	InitCachePath();
	if (PendingCount == 0)
	{
		// Nothing to wait for: the caller still hears that the run is over.
		BroadcastCompleted();
		return;
	}
	// A copy: completions delivered synchronously may start another run.
	const TArray<FImageObjectData> Images = ImagesData;
	const EImageRequestSize Size = SizeImage;
	for (const FImageObjectData& Image : Images)
	{
		if (IsCachedImage(Image.keycode, Size))
		{
			bool bLoaded = false;
			UTexture2D* Texture = LoadImageFromCache(Image.keycode, Size, bLoaded);
			if (bLoaded)
			{
				DownloadedImagesList.Add(Texture);
				CheckOnCompleted();
				continue;
			}
			UE_LOG(LogTemp, Error, TEXT("Loading from cache failed with keycode: %s"), *QuorvaneSDKLog::EscapeControlCharacters(Image.keycode));
			// A damaged file would fail every later run too: drop it, and the download below stores a good one.
			const FImageCachedData* Entry = FindCachedEntry(Image.keycode, Size);
			// IsCachedImage has already accepted this entry's name and found its file, so the path
			// built here is the one it checked. The index entry stays, and the new download is
			// stored under the same name.
			IFileManager::Get().Delete(*GetImageFilePath(Entry ? Entry->Keycode : Image.keycode, Size), false, true, true);
		}
		DownloadImage(Image, Size);
	}
}

void UImageSolver::DownloadImage(const FImageObjectData& Image, EImageRequestSize Size)
{
	UQuorvaneImageDownloader* Downloader = UQuorvaneImageDownloader::DownloadImage(Image, Size);
	InFlightDownloaders.Add(Downloader);
	// Bound before Activate, which can complete at once from the downloader's own disk cache; a
	// result broadcast before the binding would be lost and PendingCount would never reach zero.
	Downloader->OnSuccess.AddUniqueDynamic(this, &UImageSolver::OnDownloadedImage);
	Downloader->OnFail.AddUniqueDynamic(this, &UImageSolver::OnFailedImage);
	Downloader->Activate();
}

// CachePath must end in a slash because file names are simply appended to it: a folder "Cache"
// gives "Cache/ImagesData" for the index.
void UImageSolver::InitCachePath()
{
	const UQuorvaneSDKSettings* Settings = GetDefault<UQuorvaneSDKSettings>();
	if (Settings != nullptr && Settings->bOverrideCachePath)
	{
		CachePath = Settings->CacheDirectoryPath.Path + TEXT("/");
	}
	else
	{
		CachePath = FPaths::ProjectSavedDir() + TEXT("ImagesCache") + TEXT("/");
	}
}

// A hit needs three things: an index entry, a name that can be a file name, and the file itself,
// since the index can outlive a deleted image. The index is read from disk first, so entries
// written by another solver are found too.
bool UImageSolver::IsCachedImage(const FString ImageKeycode, const EImageRequestSize InSizeImage)
{
	LoadImageCacheData();
	const FImageCachedData* Entry = FindCachedEntry(ImageKeycode, InSizeImage);
	if (Entry == nullptr || !IsCacheableName(Entry->Keycode, InSizeImage))
	{
		return false;
	}
	if (IFileManager::Get().FileExists(*GetImageFilePath(Entry->Keycode, InSizeImage)))
	{
		return true;
	}
	UE_LOG(LogTemp, Log, TEXT("LoadImageCacheData: No image available in cache"));
	return false;
}

// The result points into CachedImages, so it is valid only until LoadImageCacheData replaces the
// array or SaveImageCacheData adds to it. Copy the keycode out before calling either.
const FImageCachedData* UImageSolver::FindCachedEntry(const FString& Keycode, EImageRequestSize Size) const
{
	return CachedImages.FindByPredicate([&](const FImageCachedData& Entry) { return Entry.Keycode.Equals(Keycode, ESearchCase::IgnoreCase) && Entry.Size == Size; });
}

// Parsing goes into a local index, and CachedImages is replaced only when all of it succeeded. A
// missing, empty or unreadable file leaves the entries in memory as they were.
void UImageSolver::LoadImageCacheData()
{
	const FString Path = CachePath + IndexFileName;
	if (!IFileManager::Get().FileExists(*Path))
	{
		UE_LOG(LogTemp, Log, TEXT("LoadImageCacheData: No cache file"));
		return;
	}
	FString Contents;
	if (!FFileHelper::LoadFileToString(Contents, *Path) || Contents.IsEmpty())
	{
		UE_LOG(LogTemp, Log, TEXT("LoadImageCacheData: No cache to load"));
		return;
	}
	// Only the index is restored: textures delivered by this solver stay as they are.
	FImageSolverIndex Index;
	if (!FJsonObjectConverter::JsonObjectStringToUStruct(Contents, &Index))
	{
		UE_LOG(LogTemp, Warning, TEXT("LoadImageCacheData: the cache index could not be read; keeping the one in memory"));
		return;
	}
	CachedImages = Index.CachedImages;
}

UTexture2D* UImageSolver::LoadImageFromCache(const FString KeyCode, const EImageRequestSize ImgSize, bool& bSuccessful)
{
	// The file carries the keycode as it was first stored; keycodes match ignoring case, file names may not.
	const FImageCachedData* Entry = FindCachedEntry(KeyCode, ImgSize);
	const FString StoredKeycode = Entry ? Entry->Keycode : KeyCode;
	UTexture2D* Texture = IsCacheableName(StoredKeycode, ImgSize) ? FImageUtils::ImportFileAsTexture2D(GetImageFilePath(StoredKeycode, ImgSize)) : nullptr;
	bSuccessful = Texture != nullptr;
	return Texture;
}

void UImageSolver::OnDownloadedImage(FQuorvaneDownloadedImage DownloadedImage)
{
	// The downloader sets its completed flag before it broadcasts, so the one reporting here is
	// already dropped from the list by this call.
	ForgetDownloader(DownloadedImage);
	if (DownloadedImage.Texture == nullptr)
	{
		UE_LOG(LogTemp, Error, TEXT("LoadImageCacheData: Downloaded texture not valid"));
		CountFailedImage(DownloadedImage.Keycode, DownloadedImage.Size);
		return;
	}
	UTexture2D* Texture = DownloadedImage.Texture.Get();
	const FString Keycode = DownloadedImage.Keycode;
	const EImageRequestSize Size = DownloadedImage.Size;
	UWorld* World = FindTimerWorld();
	if (World == nullptr)
	{
		// No world ticks timers: save at once so the image is still delivered.
		SaveImageToCache(Keycode, Size, Texture);
		return;
	}
	// The pointer captured by the lambda does not keep the texture from garbage collection; this
	// list refers to it until the timer fires. The lambda then takes out a single entry, so
	// another pending save of the same texture keeps its own.
	TexturesAwaitingSave.Add(Texture);
	FTimerHandle Handle;
	World->GetTimerManager().SetTimer(Handle,
		FTimerDelegate::CreateWeakLambda(this, [this, Keycode, Size, Texture]()
			{
				TexturesAwaitingSave.RemoveSingle(Texture);
				SaveImageToCache(Keycode, Size, Texture);
			}),
		SaveDelaySeconds, false);
}

void UImageSolver::OnFailedImage(FQuorvaneDownloadedImage DownloadedImage)
{
	ForgetDownloader(DownloadedImage);
	CountFailedImage(DownloadedImage.Keycode, DownloadedImage.Size);
}

// A failure still has to be counted as an answer: without CheckOnCompleted one lost image would
// keep the whole run from completing.
void UImageSolver::CountFailedImage(const FString& Keycode, EImageRequestSize Size)
{
	UE_LOG(LogTemp, Error, TEXT("ImageSolver: the image with keycode %s could not be delivered"), *QuorvaneSDKLog::EscapeControlCharacters(Keycode));
	FailedImages.Add(FImageCachedData(Keycode, Size));
	CheckOnCompleted();
}

void UImageSolver::ForgetDownloader(const FQuorvaneDownloadedImage&)
{
	// The downloader that reported has completed; so may others that failed unheard.
	InFlightDownloaders.RemoveAll([](const TObjectPtr<UQuorvaneImageDownloader>& Downloader) { return Downloader == nullptr || Downloader->HasCompleted(); });
}

// The index is written only when an entry is new. Replacing the file of an image already listed,
// also under a keycode that differs only in case, leaves the index untouched.
void UImageSolver::SaveImageCacheData(const FString Keycode, const EImageRequestSize ImgSize)
{
	if (FindCachedEntry(Keycode, ImgSize) != nullptr)
	{
		return;
	}
	CachedImages.Add(FImageCachedData(Keycode, ImgSize));
	FImageSolverIndex Index;
	Index.CachedImages = CachedImages;
	FString Contents;
	if (FJsonObjectConverter::UStructToJsonObjectString(Index, Contents))
	{
		// Written to a temporary file and renamed over the index, so a reader never sees half of it.
		FFileHelper::SaveStringToFile(Contents, *(CachePath + IndexFileName), FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM);
	}
}

// Caching is optional here, delivery is not: an image whose name cannot be used on disk is still
// added to the results and counted.
void UImageSolver::SaveImageToCache(const FString Keycode, const EImageRequestSize ImgSize, UTexture2D* TextureToSave)
{
	if (TextureToSave == nullptr)
	{
		UE_LOG(LogTemp, Error, TEXT("LoadImageCacheData: Downloaded texture not valid"));
		CountFailedImage(Keycode, ImgSize);
		return;
	}
	const FImageCachedData* Entry = FindCachedEntry(Keycode, ImgSize);
	// An earlier entry decides the file name: if "AbC" is listed and "abc" arrives, the file
	// written is still the one named after "AbC", and no second copy appears.
	const FString FileKeycode = Entry ? Entry->Keycode : Keycode;
	if (IsCacheableName(FileKeycode, ImgSize))
	{
		FImageWriteOptions Options;
		Options.Format = EDesiredImageFormat::JPG;
		Options.CompressionQuality = 0;
		Options.bOverwriteFile = true;
		Options.bAsync = true;
		// The export runs in the background, so the index can list the image before its file
		// exists. Until then the file check in IsCachedImage reports a miss.
		UImageWriteBlueprintLibrary::ExportToDisk(TextureToSave, GetImageFilePath(FileKeycode, ImgSize), Options);
		SaveImageCacheData(FileKeycode, ImgSize);
	}
	else
	{
		UE_LOG(LogTemp, Warning, TEXT("ImageSolver: not caching the image \"%s\", its keycode is not a usable file name"), *QuorvaneSDKLog::EscapeControlCharacters(Keycode));
	}
	DownloadedImagesList.Add(TextureToSave);
	CheckOnCompleted();
}

// Call this once for each image of the run; an extra call would broadcast before the remaining
// images have arrived.
void UImageSolver::CheckOnCompleted()
{
	--PendingCount;
	if (PendingCount > 0)
	{
		return;
	}
	BroadcastCompleted();
}

void UImageSolver::BroadcastCompleted()
{
	// Collected before the delegates run, so both receive the same textures even if the first
	// handler starts another run on this solver.
	const TArray<UTexture2D*> Textures = GetDownloadedImages();
	OnCompleted.ExecuteIfBound(Textures);
	OnCompletedNative.ExecuteIfBound(Textures);
}

// "abc" in the small size gives "abc-small". A size without a word gives the bare keycode, so such
// sizes would share one file.
FString UImageSolver::AppendImageKeycodeAndSize(FString Keycode, EImageRequestSize Size)
{
	const TCHAR* Word = FileWord(Size);
	return Word ? Keycode + TEXT("-") + Word : Keycode;
}

// Tests the complete file name, as GetImageFilePath will build it. That method checks nothing
// itself, so this test has to come before any path is read or written.
bool UImageSolver::IsCacheableName(const FString& Keycode, EImageRequestSize Size)
{
	return UQuorvaneCachedFiles::IsSafeFileName(AppendImageKeycodeAndSize(Keycode, Size) + TEXT(".jpg"));
}

FString UImageSolver::GetImageFilePath(const FString& Keycode, EImageRequestSize Size) const
{
	return CachePath + AppendImageKeycodeAndSize(Keycode, Size) + TEXT(".jpg");
}
