/*
 * Downloads PDFs through a scripted transport and checks the page textures, the calls made to
 * PDFium, the headers sent and what stays in the cache. The fixture loads a fake PDFium that
 * records its calls; Document() makes the page descriptions it reads, and Download() runs one
 * downloader until it reports and returns that outcome. Each test queues its reply before calling
 * Download(), and takes a URL of its own where a cached file would otherwise answer. The last
 * test, built only when a compatible library is configured, compares a real rendering with the
 * output of pdftoppm.
 */
#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "HttpModule.h"
#include "IImageWrapper.h"
#include "IImageWrapperModule.h"
#include "Logging/HostEngineLog.h"
#include "LocalServiceFixture.h"
#include "MediaOutcomeRecorder.h"
#include "MediaTestUtils.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "QuorvaneCommon/Media/QuorvaneCachedFiles.h"
#include "QuorvaneCommon/Media/QuorvanePDFDownloader.h"
#include "QuorvaneCommon/Media/QuorvanePdfPageRenderer.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneSDK.h"
#include "RunDownload.h"
#include "ScriptedHttpTransport.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

using namespace QuorvaneMediaTest;

namespace
{
	/** The test's own handle on the fake library the module loaded, to read and reset its record of calls. */
	struct FFakePdfiumCalls
	{
		// Opening a library that is already loaded gives another reference to the same instance,
		// so this handle sees the record that the module's calls fill. The destructor gives back
		// only this reference.
		explicit FFakePdfiumCalls(const FString& Path) : Handle(dlopen(*Path, RTLD_NOW | RTLD_LOCAL)) {}
		~FFakePdfiumCalls()
		{
			if (Handle)
			{
				dlclose(Handle);
			}
		}
		FString Get() const
		{
			// Without the library or the function the result is a marker text, so a comparison of
			// calls fails readably instead of crashing.
			const auto Fn = Handle ? reinterpret_cast<const char* (*)()>(dlsym(Handle, "FakePdfium_Calls")) : nullptr;
			return Fn ? FString(Fn()) : FString(TEXT("<no library>"));
		}
		void Reset() const
		{
			if (const auto Fn = Handle ? reinterpret_cast<void (*)()>(dlsym(Handle, "FakePdfium_Reset")) : nullptr)
			{
				Fn();
			}
		}
		void* Handle;
	};

	/** The size of every page is read before any is rendered, to check the document against the pixel budget. */
	FString SizeCalls(int32 Index)
	{
		return FString::Printf(TEXT("LoadPage(%d);GetPageWidth;GetPageHeight;ClosePage(%d);"), Index, Index);
	}

	FString PageCalls(int32 Index, int32 Width, int32 Height)
	{
		// Width and height go in twice, for creating the bitmap and for rendering into it. The
		// zeros around them in the render call are the start position, the rotation and the flags.
		return FString::Printf(TEXT("LoadPage(%d);GetPageWidth;GetPageHeight;BitmapCreate(%d,%d,1);BitmapGetBuffer;RenderPageBitmap(0,0,%d,%d,0,0);BitmapDestroy;ClosePage(%d);"),
			Index, Width, Height, Width, Height, Index);
	}

	/** B, G, R, A of a texture's pixel. */
	TArray<uint8> PixelAt(UTexture2D* Texture, int32 X, int32 Y)
	{
		// Reads the top mip. The data has to be locked for reading and unlocked again, so the four
		// bytes are copied out first.
		const FByteBulkData& BulkData = Texture->GetPlatformData()->Mips[0].BulkData;
		const uint8* Pixels = static_cast<const uint8*>(BulkData.LockReadOnly());
		TArray<uint8> Pixel;
		for (int32 Channel = 0; Channel < 4; ++Channel)
		{
			// Rows follow each other without gaps, four bytes per pixel. In a texture 200 wide,
			// pixel (7, 130) starts at (130 × 200 + 7) × 4 = 104028. The cast makes the
			// multiplication 64-bit.
			Pixel.Add(Pixels[(static_cast<int64>(Y) * Texture->GetSizeX() + X) * 4 + Channel]);
		}
		BulkData.Unlock();
		return Pixel;
	}
}

/** The local service's settings, a recording fake PDFium, a scripted transport and a private temporary folder. */
class FQuorvanePDFDownloaderTest : public FSDKServiceFixture
{
protected:
	bool ShouldInstallPdfium() const override { return true; }

	void SetUp() override
	{
		FSDKServiceFixture::SetUp();
		// An empty SavedTmpDir stands for a variable that was not set, and TearDown then removes
		// it again.
		if (const char* Previous = std::getenv("TMPDIR"))
		{
			SavedTmpDir = Previous;
		}
		TempDir = GetProjectDir() / TEXT("Tmp");
		std::filesystem::create_directories(TempDir.ToStdString());
		// Temporary files now go to a folder of this test alone, which is what lets
		// TempFolderIsEmpty() show whether any were left behind.
		setenv("TMPDIR", *TempDir, 1);
		Transport = MakeShared<FScriptedHttpTransport>();
		FHttpModule::Get().SetTransportForTesting(Transport);
		Recorder = NewObject<UMediaOutcomeRecorder>();
		Recorder->AddToRoot();
		Calls = MakeUnique<FFakePdfiumCalls>(FQuorvaneSDKModule::GetPdfiumLibraryPath(GetPluginDir()));
		// Forgets calls recorded before the test body, such as those made while the module loaded.
		Calls->Reset();
	}

	void TearDown() override
	{
		// Closes the test's own handle before the base class takes the module down.
		Calls.Reset();
		Recorder->RemoveFromRoot();
		FHttpModule::Get().SetTransportForTesting(nullptr);
		if (SavedTmpDir.empty())
		{
			unsetenv("TMPDIR");
		}
		else
		{
			setenv("TMPDIR", SavedTmpDir.c_str(), 1);
		}
		FSDKServiceFixture::TearDown();
	}

	FString CdnFile(const FString& Name) const { return FString(Service->CdnRoot().c_str()) + TEXT("files/") + Name; }

	// After the marker line, each line describes one page to the fake: width and height in points,
	// or "fail" for a page that does not load.
	static FScriptedHttpResponse Document(const FString& PageLines, int32 Status = 200)
	{
		return FScriptedHttpResponse::Make(Status, FString(TEXT("%PDF-fake\n")) + PageLines, TEXT("application/pdf"));
	}

	/** Activates a download and ticks until it reports; checks that it reports exactly once. */
	const UMediaOutcomeRecorder::FOutcome& Download(const FString& URL, int32 Ppi = 300)
	{
		// The outcome of this download will stand at this index, behind those of earlier ones.
		const int32 Before = Recorder->Outcomes.Num();
		FFilesPDFData Data;
		Data.url = URL;
		UQuorvanePDFDownloader* Downloader = UQuorvanePDFDownloader::DownloadPDF(Data, Ppi);
		Downloader->OnDownloadSuccess.AddDynamic(Recorder, &UMediaOutcomeRecorder::OnPdfSuccess);
		Downloader->OnDownloadFail.AddDynamic(Recorder, &UMediaOutcomeRecorder::OnPdfFail);
		const HostTest::FDownloadRun Run = HostTest::RunDownload(Engine, Downloader, [this]() { return Recorder->Outcomes.Num(); });
		bCompletedInsideActivate = Run.bReportedInsideActivate;
		EXPECT_EQ(Run.Reports, 1) << "each activation reports exactly once";
		// The function returns a reference, so the fallback has to outlive the call. It is used
		// when nothing was reported.
		static UMediaOutcomeRecorder::FOutcome None{TEXT("None"), FString(), {}};
		// The reference points into the recorder's array, which may move when it grows. Use it
		// before the next Download() call.
		return Recorder->Outcomes.Num() > Before ? Recorder->Outcomes[Before] : None;
	}

	bool TempFolderIsEmpty() const { return SnapshotTree(std::filesystem::path(TempDir.ToStdString())).empty(); }

	TSharedPtr<FScriptedHttpTransport> Transport;
	UMediaOutcomeRecorder* Recorder = nullptr;
	TUniquePtr<FFakePdfiumCalls> Calls;
	FString TempDir;
	std::string SavedTmpDir;
	bool bCompletedInsideActivate = false;
};

// One page with its size in points, and the size in pixels to expect. An expected width of 0 means
// that the page gives no texture.
struct FPageSizeCase
{
	const TCHAR* Page;
	int32 Ppi;
	int32 ExpectedWidth;
	int32 ExpectedHeight;
};

TEST_F(FQuorvanePDFDownloaderTest, PageSizeIsWholeInchesAtTheCappedResolution)
{
	// Each side is cut to whole inches, then multiplied by the resolution, which is capped at 600.
	// 595 × 842 points are 8 × 11 inches, so 2400 × 3300 at 300 ppi. 144 × 216 at 1000 ppi gives 2
	// × 600 = 1200 by 3 × 600 = 1800. 143.9 points count as one inch, and 71 as none. A page 2160
	// points wide would be 18000 pixels across at 600 ppi and is left out, although its 10.8
	// megapixels are far below the default document budget.
	const FPageSizeCase Cases[] = {
		{TEXT("595 842"), 300, 2400, 3300},
		{TEXT("144 216"), 1000, 1200, 1800},
		{TEXT("143.9 72"), 72, 72, 72},
		{TEXT("71 842"), 300, 0, 0},
		{TEXT("595 71.9"), 300, 0, 0},
		{TEXT("0 0"), 300, 0, 0},
		{TEXT("595 842"), 0, 0, 0},
		{TEXT("595 842"), -300, 0, 0},
		{TEXT("2160 72"), 600, 0, 0},
		{TEXT("1e300 100"), 300, 0, 0},
		{TEXT("nan 100"), 300, 0, 0},
	};
	int32 Row = 0;
	for (const FPageSizeCase& Case : Cases)
	{
		SCOPED_TRACE(FString::Printf(TEXT("%s at %d ppi"), Case.Page, Case.Ppi).ToStdString());
		// Each row has its own file name, so no row is answered from the cache of the one before.
		const FString URL = CdnFile(FString::Printf(TEXT("size-%d.pdf"), Row++));
		Transport->EnqueueResponseForURL(URL, Document(FString(Case.Page) + TEXT("\n")));
		Calls->Reset();
		const UMediaOutcomeRecorder::FOutcome& Outcome = Download(URL, Case.Ppi);
		// A document that opens is a success even if none of its pages can be drawn.
		EXPECT_EQ(Outcome.Kind, FString(TEXT("PdfSuccess")));
		if (Case.ExpectedWidth == 0)
		{
			EXPECT_EQ(Outcome.Textures.Num(), 0);
			EXPECT_FALSE(Calls->Get().Contains(TEXT("BitmapCreate"))) << *Calls->Get();
			continue;
		}
		ASSERT_EQ(Outcome.Textures.Num(), 1);
		EXPECT_EQ(Outcome.Textures[0]->GetSizeX(), Case.ExpectedWidth);
		EXPECT_EQ(Outcome.Textures[0]->GetSizeY(), Case.ExpectedHeight);
		EXPECT_EQ(Outcome.Textures[0]->GetPixelFormat(), PF_B8G8R8A8);
	}
	EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(FQuorvanePDFDownloaderTest, TwoPagesAreRenderedInOrderThroughTheBitmapFile)
{
	const FString URL = CdnFile(TEXT("two-pages.pdf"));
	Transport->EnqueueResponseForURL(URL, Document(TEXT("144 216\n216 144\n")));
	const UMediaOutcomeRecorder::FOutcome& Outcome = Download(URL, 100);

	// Comparing the whole record fixes the order: both pages are measured, then each is drawn and
	// closed before the next is loaded. At 100 ppi, 144 × 216 points are 2 × 3 inches, so 200 ×
	// 300 pixels, and the second page is the same turned on its side.
	EXPECT_EQ(Calls->Get(), TEXT("LoadDocument(two-pages.pdf);GetPageCount=2;") + SizeCalls(0) + SizeCalls(1) + PageCalls(0, 200, 300) + PageCalls(1, 300, 200)
		+ TEXT("CloseDocument;"));
	ASSERT_EQ(Outcome.Kind, FString(TEXT("PdfSuccess")));
	ASSERT_EQ(Outcome.Textures.Num(), 2);
	// The fake paints blue 40 × (page + 1), green the column and red the row: rows must come back top first.
	for (int32 Page = 0; Page < 2; ++Page)
	{
		UTexture2D* Texture = Outcome.Textures[Page];
		const int32 LastX = Texture->GetSizeX() - 1;
		const int32 LastY = Texture->GetSizeY() - 1;
		EXPECT_EQ(PixelAt(Texture, 0, 0), TArray<uint8>({uint8(40 * (Page + 1)), 0, 0, 255}));
		// The cast keeps the low byte: the last row of the first page is 299, which is compared as
		// 43.
		EXPECT_EQ(PixelAt(Texture, LastX, LastY), TArray<uint8>({uint8(40 * (Page + 1)), uint8(LastX), uint8(LastY), 255}));
		EXPECT_EQ(PixelAt(Texture, 7, 130), TArray<uint8>({uint8(40 * (Page + 1)), 7, 130, 255}));
		// A texture whose pixels were filled in must also have had its resource updated at least
		// once.
		EXPECT_GE(Texture->GetResourceUpdateCount(), 1);
	}
	EXPECT_TRUE(TempFolderIsEmpty());
	// The cache name is the file name without its extension.
	EXPECT_TRUE(IFileManager::Get().FileExists(*UQuorvaneCachedFiles::GetFullFileCachePath(TEXT("two-pages"), EQrvFileType::EFT_PDF)));
}

TEST_F(FQuorvanePDFDownloaderTest, AFailedPageIsLeftOutAndLaterPagesMoveUp)
{
	const FString URL = CdnFile(TEXT("middle-fails.pdf"));
	Transport->EnqueueResponseForURL(URL, Document(TEXT("72 72\nfail\n144 144\n")));
	const UMediaOutcomeRecorder::FOutcome& Outcome = Download(URL, 10);
	// Three pages were sent and two come back. At 10 ppi, one inch is 10 pixels and two inches are
	// 20, so the second texture is the third page.
	ASSERT_EQ(Outcome.Textures.Num(), 2);
	EXPECT_EQ(Outcome.Textures[0]->GetSizeX(), 10);
	EXPECT_EQ(Outcome.Textures[1]->GetSizeX(), 20);
	// LoadPage(2) follows LoadPage(1) directly: a page that did not load is neither measured nor
	// closed.
	EXPECT_TRUE(Calls->Get().Contains(TEXT("LoadPage(1);LoadPage(2);"))) << *Calls->Get();
	EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(FQuorvanePDFDownloaderTest, BitmapHeaderIsTopDownThirtyTwoBit)
{
	const TArray<uint8> Header = FQuorvanePdfPageRenderer::MakeBmpHeader(2400, 3300);
	// The 54 bytes are the 14-byte file header and the 40-byte info header of a BMP; with the
	// pixels the file has 31680054 bytes.
	const uint32 FileSize = 2400u * 3300u * 4u + 54u;
	// A negative height in a BMP means that the rows are stored from the top down.
	const uint32 NegativeHeight = static_cast<uint32>(-3300);
	// Numbers are stored with the low byte first: 0x60, 0x09 is 0x0960, the width of 2400. The 54
	// in the first row is the offset at which the pixels begin.
	const TArray<uint8> Expected = {
		'B', 'M', uint8(FileSize), uint8(FileSize >> 8), uint8(FileSize >> 16), uint8(FileSize >> 24), 0, 0, 0, 0, 54, 0, 0, 0,
		40, 0, 0, 0, 0x60, 0x09, 0, 0, uint8(NegativeHeight), uint8(NegativeHeight >> 8), uint8(NegativeHeight >> 16), uint8(NegativeHeight >> 24),
		1, 0, 32, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	EXPECT_EQ(Header, Expected);
}

// One URL, and whether a request to it should carry the Apikey and Authorization headers.
struct FDownloadCredentialCase
{
	FString URL;
	bool bCredentials;
};

TEST_F(FQuorvanePDFDownloaderTest, CredentialsGoOnlyToTheServiceHosts)
{
	// The session has to be open first; without a token there would be no Authorization header to
	// check.
	const FString Token = OpenSession();
	const FString LocalOrigin = FString::Printf(TEXT("http://127.0.0.1:%d"), Service->Port());
	// Any port but the service's own will do: 1, or 2 if the service itself listens on 1.
	const FString OtherPort = FString::Printf(TEXT("http://127.0.0.1:%d/cdn/files/b.pdf"), Service->Port() == 1 ? 2 : 1);
	TArray<FDownloadCredentialCase> Cases = {
		{CdnFile(TEXT("a.pdf")), true},
		{LocalOrigin + TEXT("/integrations/files/api.pdf"), true},
		{OtherPort, false},
		{TEXT("https://evil.example.com/files/c.pdf"), false},
	};
	const FString SavedCdn = UQuorvaneSDKSettings::CdnURL;
	struct FHttpsCase
	{
		const TCHAR* URL;
		bool bCredentials;
	};
	// The host is compared ignoring case, and port 443 is the same as none for https. Another
	// scheme, a longer host name that merely begins with the right one, a user name before the
	// host, or another port each make the URL a foreign one.
	const FHttpsCase HttpsCases[] = {
		{TEXT("https://cdn.example.com/files/d.pdf"), true},
		{TEXT("https://CDN.Example.com:443/files/d2.pdf"), true},
		{TEXT("http://cdn.example.com/files/e.pdf"), false},
		{TEXT("https://cdn.example.com.evil.net/files/f.pdf"), false},
		{TEXT("https://user@cdn.example.com/files/g.pdf"), false},
		{TEXT("https://cdn.example.com:8443/files/h.pdf"), false},
	};

	// Downloads one document and looks at its single request. An ASSERT in here leaves only the
	// lambda, so the test still goes on to restore the CDN address.
	const auto Check = [&](const FString& URL, bool bCredentials)
	{
		SCOPED_TRACE(URL.ToStdString());
		Transport->ClearRecordedRequests();
		Transport->EnqueueResponseForURL(URL, Document(TEXT("72 72\n")));
		Download(URL, 10);
		const TArray<FRecordedHttpRequest> Requests = Transport->GetRecordedRequests();
		ASSERT_EQ(Requests.Num(), 1);
		const FRecordedHttpRequest& Request = Requests[0];
		EXPECT_EQ(Request.Verb, FString(TEXT("GET")));
		EXPECT_EQ(Request.GetHeader(TEXT("Content-Type")), FString(TEXT("application/pdf")));
		// Version and Referer go to every host; only the two headers below depend on it.
		EXPECT_TRUE(Request.HasHeader(TEXT("Version")));
		EXPECT_TRUE(Request.HasHeader(TEXT("Referer")));
		EXPECT_EQ(Request.HasHeader(TEXT("Apikey")), bCredentials);
		EXPECT_EQ(Request.HasHeader(TEXT("Authorization")), bCredentials);
		if (bCredentials)
		{
			EXPECT_EQ(Request.GetHeader(TEXT("Apikey")), ApiKey);
			EXPECT_EQ(Request.GetHeader(TEXT("Authorization")), TEXT("Bearer ") + Token);
		}
	};
	for (const FDownloadCredentialCase& Case : Cases)
	{
		Check(Case.URL, Case.bCredentials);
	}
	// Changed only now, because the cases above need the local service as the CDN. The setting is
	// static, so it has to be put back at the end.
	UQuorvaneSDKSettings::CdnURL = TEXT("https://cdn.example.com/");
	for (const FHttpsCase& Case : HttpsCases)
	{
		Check(Case.URL, Case.bCredentials);
	}
	UQuorvaneSDKSettings::CdnURL = SavedCdn;
}

struct FFailureCase
{
	const TCHAR* Name;
	FScriptedHttpResponse Response;
};

TEST_F(FQuorvanePDFDownloaderTest, FailuresEndInOneFailAndLeaveNothingInTheCache)
{
	// The first body is a good document, so the 404 alone has to make it fail. The two replies
	// with status 200 have to fail on their content, one being HTML and the other empty.
	const FFailureCase Cases[] = {
		{TEXT("not-found"), Document(TEXT("72 72\n"), 404)},
		{TEXT("server-error"), FScriptedHttpResponse::Make(500, TEXT("<html>oops</html>"), TEXT("text/html"))},
		{TEXT("no-connection"), FScriptedHttpResponse::Failure()},
		{TEXT("not-a-pdf"), FScriptedHttpResponse::Make(200, TEXT("<html>hello</html>"), TEXT("text/html"))},
		{TEXT("empty"), FScriptedHttpResponse::Make(200, FString(), TEXT("application/pdf"))},
	};
	for (const FFailureCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString URL = CdnFile(FString(Case.Name) + TEXT(".pdf"));
		Transport->EnqueueResponseForURL(URL, Case.Response);
		const UMediaOutcomeRecorder::FOutcome& Outcome = Download(URL);
		EXPECT_EQ(Outcome.Kind, FString(TEXT("PdfFail")));
		EXPECT_EQ(Outcome.Textures.Num(), 0);
		// The row's name is also its cache name, since the URL was made by adding .pdf to it.
		EXPECT_FALSE(IFileManager::Get().FileExists(*UQuorvaneCachedFiles::GetFullFileCachePath(Case.Name, EQrvFileType::EFT_PDF)));
	}
	EXPECT_TRUE(TempFolderIsEmpty());
}

TEST_F(FQuorvanePDFDownloaderTest, AUrlWithoutAUsableNameFailsWithoutARequest)
{
	const std::filesystem::path Project(GetProjectDir().ToStdString());
	// Taken before any download and compared as a whole afterwards, so a file left anywhere in the
	// project would show, not only in the cache.
	const std::set<std::string> Before = SnapshotTree(Project);
	// The three endings are no name at all, a name with a colon and a step to the parent folder.
	for (const TCHAR* URL : {TEXT("https://cdn.example.com/files/"), TEXT("https://cdn.example.com/files/C:doc.pdf"), TEXT("https://cdn.example.com/files/..")})
	{
		SCOPED_TRACE(URL);
		EXPECT_EQ(Download(URL).Kind, FString(TEXT("PdfFail")));
	}
	EXPECT_EQ(Transport->NumRecordedRequests(), 0);
	EXPECT_EQ(SnapshotTree(Project), Before);
}

TEST_F(FQuorvanePDFDownloaderTest, ACachedDocumentRendersInsideActivateWithoutARequest)
{
	const FString URL = CdnFile(TEXT("cached.pdf"));
	Transport->EnqueueResponseForURL(URL, Document(TEXT("72 144\n")));
	EXPECT_EQ(Download(URL, 50).Textures.Num(), 1);
	// The first download needs ticks for its reply. The second reports before Activate returns,
	// which shows that it waited for nothing.
	EXPECT_FALSE(bCompletedInsideActivate);
	EXPECT_EQ(Transport->NumRecordedRequests(), 1);

	const UMediaOutcomeRecorder::FOutcome& Second = Download(URL, 50);
	EXPECT_TRUE(bCompletedInsideActivate);
	EXPECT_EQ(Transport->NumRecordedRequests(), 1);
	ASSERT_EQ(Second.Textures.Num(), 1);
	// 144 points are 2 inches, so 100 pixels at 50 ppi.
	EXPECT_EQ(Second.Textures[0]->GetSizeY(), 100);
}

TEST_F(FQuorvanePDFDownloaderTest, ACachedDocumentThatNoLongerOpensIsDownloadedAgain)
{
	const FString URL = CdnFile(TEXT("plan.pdf"));
	Transport->EnqueueResponseForURL(URL, Document(TEXT("72 144\n")));
	ASSERT_EQ(Download(URL, 50).Textures.Num(), 1);
	// Overwrites the file in place; the record of where it came from is left as it was.
	ASSERT_TRUE(WriteProjectFile(TEXT("Saved/QuorvaneCache/PDF/plan.pdf"), TEXT("<html>damaged</html>")));

	// A wider page this time, so the texture tells the documents apart: 144 points give 100 pixels
	// at 50 ppi, where the first one had 50.
	Transport->EnqueueResponseForURL(URL, Document(TEXT("144 144\n")));
	const UMediaOutcomeRecorder::FOutcome& Second = Download(URL, 50);
	EXPECT_FALSE(bCompletedInsideActivate);
	EXPECT_EQ(Transport->NumRecordedRequests(), 2);
	ASSERT_EQ(Second.Textures.Num(), 1);
	EXPECT_EQ(Second.Textures[0]->GetSizeX(), 100);

	// Damaged again, and the CDN now sends something else: the download fails and nothing stays behind.
	ASSERT_TRUE(WriteProjectFile(TEXT("Saved/QuorvaneCache/PDF/plan.pdf"), TEXT("<html>damaged</html>")));
	Transport->EnqueueResponseForURL(URL, FScriptedHttpResponse::Make(200, TEXT("<html>maintenance</html>"), TEXT("text/html")));
	EXPECT_EQ(Download(URL, 50).Kind, FString(TEXT("PdfFail")));
	EXPECT_EQ(Transport->NumRecordedRequests(), 3);
	EXPECT_FALSE(UQuorvaneCachedFiles::IsFileCached(TEXT("plan"), EQrvFileType::EFT_PDF));
}

TEST_F(FQuorvanePDFDownloaderTest, DocumentsSharingACacheNameNeverServeEachOther)
{
	// One download in a row of them. Pages is null when no reply is queued because the cache has
	// to answer.
	struct FStep
	{
		const TCHAR* Name;
		const TCHAR* Pages;
		int32 ExpectedPages;
		bool bFromCache;
	};
	// Every name here is cached as plan.pdf; the first is a file of an older cache, with no record of its URL.
	ASSERT_TRUE(WriteProjectFile(TEXT("Saved/QuorvaneCache/PDF/plan.pdf"), TEXT("%PDF-fake\n72 72\n72 72\n72 72\n")));
	// Each step starts from the file the previous one left. The old file has three pages and no
	// record, so it is not used and one page is downloaded. plan.v2.pdf then replaces it with two
	// pages, so plan.pdf has to be requested again. Only the last step finds its own document in
	// the cache.
	const FStep Steps[] = {
		{TEXT("plan.pdf"), TEXT("72 72\n"), 1, false},
		{TEXT("plan.v2.pdf"), TEXT("72 72\n72 72\n"), 2, false},
		{TEXT("plan.pdf"), TEXT("72 72\n"), 1, false},
		{TEXT("plan.pdf"), nullptr, 1, true},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.Name);
		const FString URL = CdnFile(Step.Name);
		if (Step.Pages != nullptr)
		{
			Transport->EnqueueResponseForURL(URL, Document(Step.Pages));
		}
		const int32 RequestsBefore = Transport->NumRecordedRequests();
		const UMediaOutcomeRecorder::FOutcome& Outcome = Download(URL, 10);
		EXPECT_EQ(Outcome.Kind, FString(TEXT("PdfSuccess")));
		EXPECT_EQ(Outcome.Textures.Num(), Step.ExpectedPages);
		EXPECT_EQ(bCompletedInsideActivate, Step.bFromCache);
		EXPECT_EQ(Transport->NumRecordedRequests(), RequestsBefore + (Step.bFromCache ? 0 : 1));
	}
}

// A document, the resolution and the budget to use, and whether it is expected to be rendered or
// refused.
struct FBudgetCase
{
	const TCHAR* Pages;
	int32 Ppi;
	int32 BudgetMegapixels;
	bool bRenders;
};

TEST_F(FQuorvanePDFDownloaderTest, ADocumentOverThePixelBudgetFailsBeforeAnyPageIsRendered)
{
	EXPECT_EQ(GetDefault<UQuorvaneSDKSettings>()->MaxPdfDocumentMegapixels, 256);
	UQuorvaneSDKSettings* Settings = GetMutableDefault<UQuorvaneSDKSettings>();
	// A 595 × 842 point page is 2400 × 3300 pixels (7.92 megapixels) at 300 ppi; a 2-inch square is 1200 × 1200 at the 600 ppi cap.
	const FBudgetCase Cases[] = {
		{TEXT("595 842\n"), 300, 8, true},
		{TEXT("595 842\n"), 300, 7, false},
		{TEXT("595 842\n595 842\n"), 300, 8, false},
		{TEXT("595 842\n595 842\n"), 300, 16, true},
		{TEXT("595 842\nfail\n10 10\n"), 300, 8, true},
		{TEXT("144 144\n"), 1000, 2, true},
		{TEXT("144 144\n"), 1000, 1, false},
	};
	int32 Row = 0;
	for (const FBudgetCase& Case : Cases)
	{
		SCOPED_TRACE(FString::Printf(TEXT("row %d: %d ppi, budget %d"), Row, Case.Ppi, Case.BudgetMegapixels).ToStdString());
		// The budget covers the document, not each page: two pages of 7.92 megapixels make 15.84,
		// too much for 8 but not for 16. The square is 1.44 megapixels, which fits 2 and not 1. A
		// page that fails to load, or one smaller than an inch, adds nothing to the sum.
		Settings->MaxPdfDocumentMegapixels = Case.BudgetMegapixels;
		const FString URL = CdnFile(FString::Printf(TEXT("budget-%d.pdf"), Row++));
		Transport->EnqueueResponseForURL(URL, Document(Case.Pages));
		Calls->Reset();
		FLogCapture Capture;
		const UMediaOutcomeRecorder::FOutcome& Outcome = Download(URL, Case.Ppi);
		EXPECT_EQ(Outcome.Kind, FString(Case.bRenders ? TEXT("PdfSuccess") : TEXT("PdfFail")));
		// Pages are measured in every row, but for a refused document not even the first bitmap
		// may be created.
		EXPECT_EQ(Calls->Get().Contains(TEXT("BitmapCreate")), Case.bRenders) << *Calls->Get();
		const FString BudgetText = FString::Printf(TEXT("more than the budget of %d megapixels per document (MaxPdfDocumentMegapixels"), Case.BudgetMegapixels);
		EXPECT_EQ(Capture.ContainsMessage(BudgetText), !Case.bRenders);
	}

	// The document itself was fine and stays cached: within the budget it renders without another download.
	const int32 Requests = Transport->NumRecordedRequests();
	// Sets the default again, as checked at the top. The settings object is shared, and no ASSERT
	// comes before this line, so it is reached even after a failed check.
	Settings->MaxPdfDocumentMegapixels = 256;
	// budget-1.pdf is the second row, refused there with a budget of 7.
	EXPECT_EQ(Download(CdnFile(TEXT("budget-1.pdf")), 300).Textures.Num(), 1);
	EXPECT_TRUE(bCompletedInsideActivate);
	EXPECT_EQ(Transport->NumRecordedRequests(), Requests);
	EXPECT_TRUE(TempFolderIsEmpty());
}

#if defined(QV_PDFIUM_COMPAT_LIBRARY)
#include "PdfWriter.h"
#include "Pdftoppm.h"

/** The SDK with the PDFium C API over poppler in place of the fake. */
class FQuorvanePDFRenderingTest : public FSDKEngineFixture
{
protected:
	// Puts the library into the plugin's PDFium folder under the name libpdfium.so, replacing a
	// file that is already there.
	void PrepareSDKProject() override
	{
		const std::filesystem::path LibraryDir = std::filesystem::path(GetPluginDir().ToStdString()) / "Binaries" / "ThirdParty" / "PDFium";
		std::filesystem::create_directories(LibraryDir);
		std::filesystem::copy_file(QV_PDFIUM_COMPAT_LIBRARY, LibraryDir / "libpdfium.so", std::filesystem::copy_options::overwrite_existing);
	}
};

TEST_F(FQuorvanePDFRenderingTest, ARenderedPageMatchesPdftoppm)
{
	if (!PdfiumCompatTest::HasPdftoppm())
	{
		GTEST_SKIP() << "pdftoppm is not installed";
	}
	constexpr int32 Ppi = 100;
	// 8 × 11 inches, so whole-inch sizing and pdftoppm agree on the pixel size.
	const std::string Pdf = PdfiumCompatTest::BuildPdf({PdfiumCompatTest::MakeMixedPage(576, 792, 3)});
	// Both the file and the record of its URL are needed: a cached document without a matching
	// record would be downloaded, and this fixture scripts no reply.
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(TEXT("mixed"), EQrvFileType::EFT_PDF, TArray<uint8>(reinterpret_cast<const uint8*>(Pdf.data()), static_cast<int32>(Pdf.size()))));
	ASSERT_TRUE(UQuorvaneCachedFiles::RecordSourceURL(TEXT("mixed"), EQrvFileType::EFT_PDF, TEXT("https://cdn.example.com/files/mixed.pdf")));

	UMediaOutcomeRecorder* Recorder = NewObject<UMediaOutcomeRecorder>();
	Recorder->AddToRoot();
	FFilesPDFData Data;
	Data.url = TEXT("https://cdn.example.com/files/mixed.pdf");
	UQuorvanePDFDownloader* Downloader = UQuorvanePDFDownloader::DownloadPDF(Data, Ppi);
	Downloader->OnDownloadSuccess.AddDynamic(Recorder, &UMediaOutcomeRecorder::OnPdfSuccess);
	Downloader->OnDownloadFail.AddDynamic(Recorder, &UMediaOutcomeRecorder::OnPdfFail);
	Downloader->Activate();
	// Checked directly after Activate, without ticking, because a cached document reports inside
	// that call.
	ASSERT_EQ(Recorder->Outcomes.Num(), 1);
	ASSERT_EQ(Recorder->Outcomes[0].Textures.Num(), 1);
	UTexture2D* Texture = Recorder->Outcomes[0].Textures[0];

	const std::string Prefix = (GetProjectDir() / TEXT("reference")).ToStdString();
	const FString PdfPath = UQuorvaneCachedFiles::GetFullFileCachePath(TEXT("mixed"), EQrvFileType::EFT_PDF);
	// Uses the same resolution as the SDK. With -singlefile the page number is left out of the
	// name, so the output is the prefix plus .png.
	ASSERT_TRUE(PdfiumCompatTest::RunPdftoppm({"-r", std::to_string(Ppi), "-singlefile", "-png", PdfPath.ToStdString(), Prefix}));
	TArray<uint8> Png;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Png, *FString((Prefix + ".png").c_str())));
	IImageWrapperModule& Module = FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper")));
	const TSharedPtr<IImageWrapper> Wrapper = Module.CreateImageWrapper(EImageFormat::PNG);
	TArray64<uint8> Reference;
	// Asks for the channel order of the texture, so that both buffers can be compared byte by
	// byte.
	ASSERT_TRUE(Wrapper->SetCompressed(Png.GetData(), Png.Num()) && Wrapper->GetRaw(ERGBFormat::BGRA, 8, Reference));
	// The loop below indexes the texture by the length of the reference, so the sizes must agree
	// before it runs.
	ASSERT_EQ(Wrapper->GetWidth(), Texture->GetSizeX());
	ASSERT_EQ(Wrapper->GetHeight(), Texture->GetSizeY());

	const FByteBulkData& BulkData = Texture->GetPlatformData()->Mips[0].BulkData;
	const uint8* Rendered = static_cast<const uint8*>(BulkData.LockReadOnly());
	int32 MaxDifference = 0;
	int64 Differing = 0;
	for (int64 Index = 0; Index < Reference.Num(); ++Index)
	{
		// Every fourth byte is alpha and is not compared.
		if (Index % 4 == 3)
		{
			continue;
		}
		const int32 Difference = FMath::Abs(int32(Rendered[Index]) - int32(Reference[Index]));
		MaxDifference = FMath::Max(MaxDifference, Difference);
		// A difference of up to 8 steps in a channel is accepted as rounding.
		Differing += Difference > 8 ? 1 : 0;
	}
	BulkData.Unlock();
	// Anti-aliased edges may round differently; more than a few stray samples is a real fault.
	EXPECT_LE(Differing, Reference.Num() / 1000) << "largest difference " << MaxDifference;
	Recorder->RemoveFromRoot();
}
#endif
