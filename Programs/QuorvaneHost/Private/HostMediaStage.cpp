/*
 * Downloads the same images and brochure twice and counts the HTTP requests of each pass to prove
 * that the second is served from the cache. A counting transport wraps the one in use for the
 * whole stage, and its counter is emptied after each pass. Downloaders report to a shared
 * listener, which the pass polls until everything has answered. After the first pass the
 * brochure's pages are written and the images missing from the cache are counted; that number is
 * all the second pass may request.
 */
#include "HostMediaStage.h"

#include "HostConsole.h"
#include "HostStageContext.h"
#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "HostMediaListener.h"
#include "HttpModule.h"
#include "HttpTransport.h"
#include "ImageWriteBlueprintLibrary.h"
#include "HostEngineLoop.h"
#include "Misc/Paths.h"
#include "QuorvaneCommon/Media/QuorvaneCachedFiles.h"
#include "QuorvaneCommon/Media/QuorvaneImageDownloader.h"
#include "QuorvaneCommon/Media/QuorvanePDFDownloader.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"

#include <atomic>
#include <cstdio>

namespace
{
	/** Resolution of the brochure's pages: enough to read them, small enough to write quickly. */
	constexpr int32 BrochurePpi = 100;

	/** Passes every request on to the transport in use and counts them, so the stage can show what reached the network. */
	class FCountingTransport : public IHttpTransport
	{
	public:
		explicit FCountingTransport(TSharedRef<IHttpTransport> InInner) : Inner(InInner) {}

		virtual void StartRequest(FHttpTransportRequest&& Request) override
		{
			++Count;
			Inner->StartRequest(MoveTemp(Request));
		}

		virtual void CancelRequest(uint64 RequestId) override { Inner->CancelRequest(RequestId); }

		// Reads and clears in one atomic step, so each pass starts from zero and a request started
		// on another thread is not lost between the two.
		int32 TakeCount() { return Count.exchange(0); }

	private:
		TSharedRef<IHttpTransport> Inner;
		std::atomic<int32> Count{0};
	};

	void PrintCacheFolder()
	{
		const FString CacheRoot = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("QuorvaneCache"));
		HostConsole::PrintLine(FString::Printf(TEXT("Cache folder %s:"), *CacheRoot));
		TArray<FString> Files;
		IFileManager::Get().FindFilesRecursive(Files, *CacheRoot, TEXT("*"), true, false);
		// Sorted so that the listing does not depend on the order in which the file system returns
		// its entries.
		Files.Sort();
		for (const FString& File : Files)
		{
			FString Relative = File;
			// The added slash marks the root as a folder; without it the last part of the path
			// would be taken for a file name and the results would be relative to the parent
			// folder.
			FPaths::MakePathRelativeTo(Relative, *(CacheRoot + TEXT("/")));
			HostConsole::PrintLine(FString::Printf(TEXT("  %s (%lld bytes)"), *HostConsole::Escaped(Relative), static_cast<long long>(IFileManager::Get().FileSize(*File))));
		}
		if (Files.IsEmpty())
		{
			HostConsole::PrintLine(TEXT("  (empty)"));
		}
	}

	/** The images of the pass that the image cache does not hold for the size the stage asks: each costs a request again. */
	int32 CountImagesNotCached(const TArray<FImageObjectData>& Images)
	{
		int32 NotCached = 0;
		for (const FImageObjectData& Image : Images)
		{
			// The extension jpg in any letter case, as in Photo.JPG, is looked up as a JPG; every
			// other extension is looked up as a PNG.
			const EQrvFileType Type = FPaths::GetExtension(Image.url).Equals(TEXT("jpg"), ESearchCase::IgnoreCase) ? EQrvFileType::EFT_JPG : EQrvFileType::EFT_PNG;
			// The lookup combines the cleaned name of the plain URL with the URL for the medium
			// size. It must name the same size as RunPass requests, or the count would describe
			// other files than those downloaded.
			NotCached += UQuorvaneCachedFiles::IsFileCachedForURL(UQuorvaneCachedFiles::CleanFileNameFromURL(Image.url), Type,
							 UQuorvaneUtilsCommon::AppendImageSize(Image.url, EImageRequestSize::EIRS_Medium))
				? 0
				: 1;
		}
		return NotCached;
	}

	// Files are numbered from 1, so index 0 becomes brochure-page-1.png. The first failure ends
	// the loop and leaves the pages already written in place.
	bool WritePages(const TArray<TObjectPtr<UTexture2D>>& Pages, const FString& OutputDir, FString& OutError)
	{
		IFileManager::Get().MakeDirectory(*OutputDir, true);
		for (int32 Index = 0; Index < Pages.Num(); ++Index)
		{
			const FString Path = FPaths::Combine(OutputDir, FString::Printf(TEXT("brochure-page-%d.png"), Index + 1));
			bool bWritten = false;
			FImageWriteOptions Options;
			Options.Format = EDesiredImageFormat::PNG;
			Options.bOverwriteFile = true;
			// The write has to be synchronous: the completion callback refers to the local
			// bWritten, which is read right after the call and is gone after this round of the
			// loop.
			Options.bAsync = false;
			Options.NativeOnComplete = [&bWritten](bool bSuccess) { bWritten = bSuccess; };
			UImageWriteBlueprintLibrary::ExportToDisk(Pages[Index].Get(), Path, Options);
			if (!bWritten)
			{
				OutError = FString::Printf(TEXT("the brochure's page %d could not be written to %s"), Index + 1, *Path);
				return false;
			}
			HostConsole::PrintLine(FString::Printf(TEXT("  page %d: %d x %d -> %s"), Index + 1, Pages[Index]->GetSizeX(), Pages[Index]->GetSizeY(), *Path));
		}
		return true;
	}

	/** One pass over the images and the brochure; false when any of them fails. */
	bool RunPass(UHostMediaListener* Listener, const TArray<FImageObjectData>& Images, const FFilesPDFData& Brochure, FString& OutError)
	{
		Listener->Reset();
		// The downloaders are not rooted: the pass holds them until they report.
		TArray<UObject*> Held;
		for (const FImageObjectData& Image : Images)
		{
			UQuorvaneImageDownloader* Downloader = UQuorvaneImageDownloader::DownloadImage(Image, EImageRequestSize::EIRS_Medium);
			Downloader->AddToRoot();
			Held.Add(Downloader);
			// Both outcomes go to the same handler, and they are bound before Activate so that a
			// result reported at once is not missed.
			Downloader->OnSuccess.AddDynamic(Listener, &UHostMediaListener::OnImageDownloaded);
			Downloader->OnFail.AddDynamic(Listener, &UHostMediaListener::OnImageDownloaded);
			Downloader->Activate();
		}
		UQuorvanePDFDownloader* PdfDownloader = UQuorvanePDFDownloader::DownloadPDF(Brochure, BrochurePpi);
		PdfDownloader->AddToRoot();
		Held.Add(PdfDownloader);
		PdfDownloader->OnDownloadSuccess.AddDynamic(Listener, &UHostMediaListener::OnPdfSucceeded);
		PdfDownloader->OnDownloadFail.AddDynamic(Listener, &UHostMediaListener::OnPdfFailed);
		PdfDownloader->Activate();

		// The downloads run side by side; the pass is stuck only when none of them reported for longer than a request may take.
		const double Seconds = HostConsole::ServiceWaitSeconds();
		// With 5 images the wait ends at 5 image reports plus the brochure's, and the progress
		// value climbs from 0 to 6. Failed downloads count as well, so a failure does not have to
		// run into the timeout.
		const bool bAllReported = HostConsole::WaitFor([Listener, Expected = Images.Num()]() { return Listener->bPdfDone && Listener->Images.Num() == Expected; }, Seconds,
			[Listener]() { return Listener->Images.Num() + (Listener->bPdfDone ? 1 : 0); });
		// Done before any return, so the downloaders are released after a timeout as well.
		for (UObject* Object : Held)
		{
			Object->RemoveFromRoot();
		}
		if (!bAllReported)
		{
			OutError = FString::Printf(TEXT("the media downloads %s (%d of %d images and %s brochure reported)"), *HostConsole::TimedOut(Seconds), Listener->Images.Num(), Images.Num(),
				Listener->bPdfDone ? TEXT("the") : TEXT("not the"));
			return false;
		}

		int32 Failed = 0;
		for (const FQuorvaneDownloadedImage& Image : Listener->Images)
		{
			if (Image.Texture != nullptr)
			{
				HostConsole::PrintLine(FString::Printf(TEXT("  image %s: %d x %d"), *HostConsole::Escaped(Image.Keycode), Image.Texture->GetSizeX(), Image.Texture->GetSizeY()));
			}
			else
			{
				HostConsole::PrintLine(FString::Printf(TEXT("  image %s: FAILED"), *HostConsole::Escaped(Image.Keycode)));
				++Failed;
			}
		}
		// A brochure without pages counts as failed, so WritePages is not called with an empty
		// list. This is tested before the failed images, so the brochure's message wins when both
		// went wrong.
		if (!Listener->bPdfSucceeded || Listener->PdfPages.IsEmpty())
		{
			OutError = FString::Printf(TEXT("the brochure %s could not be downloaded or rendered"), *HostConsole::Escaped(Brochure.url));
			return false;
		}
		HostConsole::PrintLine(FString::Printf(TEXT("  brochure %s: %d pages at %d ppi"), *HostConsole::Escaped(FPaths::GetCleanFilename(Brochure.url)), Listener->PdfPages.Num(), BrochurePpi));
		if (Failed > 0)
		{
			OutError = FString::Printf(TEXT("%d of %d images could not be downloaded"), Failed, Images.Num());
			return false;
		}
		return true;
	}
}

bool RunMediaStage(FHostStageContext& Context, FString& OutError)
{
	const TArray<FImageObjectData>& Images = Context.MediaImages;
	const FFilesPDFData& Brochure = Context.Brochure;
	const FString& OutputDir = Context.OutputDir;
	// Checked before the transport is replaced and the listener rooted, so this return has nothing
	// to undo.
	if (Brochure.url.IsEmpty())
	{
		OutError = TEXT("no unit of the project has a brochure");
		return false;
	}
	const TSharedRef<FCountingTransport> Counter = MakeShared<FCountingTransport>(FHttpModule::Get().GetTransport());
	FHttpModule::Get().SetTransportForTesting(Counter);
	UHostMediaListener* Listener = NewObject<UHostMediaListener>();
	// Only a local pointer refers to the listener, which garbage collection does not see; rooting
	// keeps it alive through both passes.
	Listener->AddToRoot();

	bool bOk = true;
	int32 NotCached = 0;
	for (int32 Pass = 1; Pass <= 2 && bOk; ++Pass)
	{
		HostConsole::PrintLine(FString());
		HostConsole::PrintLine(FString::Printf(TEXT("== Media, pass %d: %d images and the brochure"), Pass, Images.Num()));
		bOk = RunPass(Listener, Images, Brochure, OutError);
		if (bOk && Pass == 1)
		{
			// The pages are written now because the second pass resets the listener and fetches
			// its own.
			bOk = WritePages(Listener->PdfPages, OutputDir, OutError);
			PrintCacheFolder();
			// Delivered is what counts; an image the cache could not keep is only fetched again.
			NotCached = CountImagesNotCached(Images);
			if (NotCached > 0)
			{
				HostConsole::PrintLine(FString::Printf(TEXT("Warning: the cache folder %s could not keep %d of the %d images (the log says why); they are downloaded again"),
					*FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("QuorvaneCache")), NotCached, Images.Num()));
			}
		}
		const int32 Requests = Counter->TakeCount();
		HostConsole::PrintLine(FString::Printf(TEXT("HTTP requests sent in pass %d: %d"), Pass, Requests));
		// If the cache could not keep 1 image, exactly 1 request is expected; with 3 requests the
		// message reports 3 - 1 = 2. The brochure is not part of NotCached, so a request for it
		// alone makes the stage fail.
		if (bOk && Pass == 2 && Requests != NotCached)
		{
			OutError = FString::Printf(TEXT("the second media pass sent %d requests instead of being served from the cache"), Requests - NotCached);
			bOk = false;
		}
	}

	// The loop ends through bOk instead of returning, so this cleanup is reached whichever pass
	// failed.
	Listener->RemoveFromRoot();
	FHttpModule::Get().SetTransportForTesting(nullptr);
	return bOk;
}
