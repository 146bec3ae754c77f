/*
 * Checks what a caller of the image downloader can rely on: one report per activation, a disk
 * cache that answers only for the URL it was filled from, and recovery from bad replies or damaged
 * files. The fixture's Download helper activates one downloader, ticks the engine until the rooted
 * recorder holds its outcome, and notes whether that outcome arrived inside Activate. That flag,
 * together with a request count, tells a cache hit from a network download. Replies come from a
 * local service that can inject faults per path, or from a scripted transport, which a test
 * installs in the HTTP module before its first download. One plain test needs no fixture and
 * covers the helpers that find 360 images and build URLs.
 */
#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "HttpModule.h"
#include "Logging/HostEngineLog.h"
#include "LocalServiceFixture.h"
#include "MediaOutcomeRecorder.h"
#include "MediaTestUtils.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "QuorvaneCommon/Media/QuorvaneApiUtilities.h"
#include "QuorvaneCommon/Media/QuorvaneCachedFiles.h"
#include "QuorvaneCommon/Media/QuorvaneImageDownloader.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"
#include "RunDownload.h"
#include "ScriptedHttpTransport.h"

using namespace QuorvaneMediaTest;

// Shared state is the recorder, which collects outcomes for the whole test, and the flag that
// Download overwrites on each call.
class FQuorvaneImageDownloaderTest : public FSDKServiceFixture
{
protected:
	void SetUp() override
	{
		FSDKServiceFixture::SetUp();
		// The fixture is not a UObject, so its raw pointer does not keep the recorder alive.
		// Rooting it does, which matters because tests here run garbage collection while downloads
		// are pending.
		Recorder = NewObject<UMediaOutcomeRecorder>();
		Recorder->AddToRoot();
	}

	void TearDown() override
	{
		// Unrooting pairs with AddToRoot in SetUp; without it the recorder would outlive its test
		// and never be collected.
		Recorder->RemoveFromRoot();
		// The HTTP module is shared by the whole process, so a scripted transport left installed
		// would also answer the tests that follow.
		FHttpModule::Get().SetTransportForTesting(nullptr);
		FSDKServiceFixture::TearDown();
	}

	// Joins the two parts without adding a separator, so callers pass paths with no leading slash,
	// such as "images/tilos-kitchen.jpg".
	FString CdnFile(const FString& Path) const { return FString(Service->CdnRoot().c_str()) + Path; }

	static FImageObjectData Image(const FString& URL, const FString& Keycode = TEXT("IMG"))
	{
		FImageObjectData Data;
		Data.url = URL;
		Data.keycode = Keycode;
		return Data;
	}

	/** Activates a download and ticks until it reports; checks that it reports exactly once. */
	const UMediaOutcomeRecorder::FOutcome& Download(const FImageObjectData& Data, EImageRequestSize Size = EImageRequestSize::EIRS_Medium)
	{
		// The count before activation is also the index at which this download's outcome will
		// land.
		const int32 Before = Recorder->Outcomes.Num();
		UQuorvaneImageDownloader* Downloader = UQuorvaneImageDownloader::DownloadImage(Data, Size);
		// Both delegates are bound before RunDownload activates the downloader, because a cached
		// image reports inside Activate and a later binding would miss it.
		Downloader->OnSuccess.AddDynamic(Recorder, &UMediaOutcomeRecorder::OnImageSuccess);
		Downloader->OnFail.AddDynamic(Recorder, &UMediaOutcomeRecorder::OnImageFail);
		const HostTest::FDownloadRun Run = HostTest::RunDownload(Engine, Downloader, [this]() { return Recorder->Outcomes.Num(); });
		bCompletedInsideActivate = Run.bReportedInsideActivate;
		EXPECT_EQ(Run.Reports, 1) << "each activation reports exactly once";
		// Being static, the fallback can be returned by reference. Its kind "None" matches neither
		// success nor failure, so a download that never reports fails the caller's check instead
		// of causing an out-of-range read.
		static UMediaOutcomeRecorder::FOutcome None{TEXT("None"), FString(), {}};
		// The reference points into the recorder's array. Finish reading it before the next
		// Download, which appends to that array and may move its elements.
		return Recorder->Outcomes.Num() > Before ? Recorder->Outcomes[Before] : None;
	}

	bool IsCached(const FString& RelativePath) const
	{
		// Looks at the disk directly instead of asking the cache class, so the check does not
		// depend on the code under test.
		return IFileManager::Get().FileExists(*FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("QuorvaneCache/Images"), RelativePath));
	}

	int32 CdnRequests() const
	{
		int32 Count = 0;
		for (const QuorvaneLocal::RecordedRequest& Request : Service->Requests())
		{
			// Only paths under /cdn/ count, so other traffic to the same local service does not
			// disturb the totals.
			Count += Request.Path.starts_with("/cdn/") ? 1 : 0;
		}
		return Count;
	}

	UMediaOutcomeRecorder* Recorder = nullptr;
	// True when the latest Download reported before Activate returned. The tests read this as a
	// cache hit, since a network reply needs engine ticks to arrive.
	bool bCompletedInsideActivate = false;
};

TEST_F(FQuorvaneImageDownloaderTest, ASecondDownloadIsServedFromTheCacheWithoutARequest)
{
	const FImageObjectData Kitchen = Image(CdnFile(TEXT("images/tilos-kitchen.jpg")), TEXT("KITCHEN"));
	const UMediaOutcomeRecorder::FOutcome& First = Download(Kitchen);
	// Asserted, not just expected, because the lines below index into Textures.
	ASSERT_EQ(First.Kind, FString(TEXT("ImageSuccess")));
	EXPECT_EQ(First.Keycode, FString(TEXT("KITCHEN")));
	ASSERT_EQ(First.Textures.Num(), 1);
	EXPECT_GT(First.Textures[0]->GetSizeX(), 0);
	EXPECT_FALSE(bCompletedInsideActivate);
	EXPECT_TRUE(IsCached(TEXT("tilos-kitchen.jpg")));
	ASSERT_EQ(CdnRequests(), 1);
	// Download asks for the medium size unless told otherwise, and the size word travels as the
	// bare query string.
	EXPECT_EQ(Service->Requests().back().Query, std::string("medium"));

	const UMediaOutcomeRecorder::FOutcome& Again = Download(Kitchen);
	EXPECT_TRUE(bCompletedInsideActivate);
	EXPECT_EQ(Again.Kind, FString(TEXT("ImageSuccess")));
	// The count stays at 1, which proves that the second image came from the cache.
	EXPECT_EQ(CdnRequests(), 1);
}

TEST_F(FQuorvaneImageDownloaderTest, OverlappingDownloadsNobodyHoldsSurviveACollectionAndBothReport)
{
	// Weak pointers let the test watch the downloaders without keeping them alive, so their
	// survival depends on the downloader's own arrangements.
	TArray<TWeakObjectPtr<UQuorvaneImageDownloader>> Downloaders;
	for (const TCHAR* Path : {TEXT("images/tilos-kitchen.jpg"), TEXT("images/tilos-logo.png")})
	{
		// The path doubles as the keycode, so each report can be matched to its download below.
		UQuorvaneImageDownloader* Downloader = UQuorvaneImageDownloader::DownloadImage(Image(CdnFile(Path), Path), EImageRequestSize::EIRS_Small);
		Downloader->OnSuccess.AddDynamic(Recorder, &UMediaOutcomeRecorder::OnImageSuccess);
		Downloader->OnFail.AddDynamic(Recorder, &UMediaOutcomeRecorder::OnImageFail);
		Downloader->Activate();
		Downloaders.Add(Downloader);
	}
	// Collects while both downloads are still waiting for their replies, which is when an
	// unreferenced downloader would be lost.
	CollectGarbage(RF_NoFlags);
	ASSERT_TRUE(HostTest::TickUntil(Engine, [this]() { return Recorder->Outcomes.Num() == 2; })) << "a collected download reports nothing";
	TArray<FString> Reports;
	for (const UMediaOutcomeRecorder::FOutcome& Outcome : Recorder->Outcomes)
	{
		Reports.Add(Outcome.Kind + TEXT(" ") + Outcome.Keycode);
	}
	// The two replies may finish in either order, so the reports are sorted before comparison.
	Reports.Sort();
	EXPECT_EQ(Reports, (TArray<FString>{TEXT("ImageSuccess images/tilos-kitchen.jpg"), TEXT("ImageSuccess images/tilos-logo.png")}));

	// Outstanding HTTP work is drained first, so that a request still in progress is not what
	// keeps a downloader alive through the second collection.
	HostTest::DrainHttp(Engine);
	CollectGarbage(RF_NoFlags);
	for (const TWeakObjectPtr<UQuorvaneImageDownloader>& Downloader : Downloaders)
	{
		EXPECT_FALSE(Downloader.IsValid()) << "once it reported, nothing keeps it";
	}
}

TEST_F(FQuorvaneImageDownloaderTest, AnotherSizeOfACachedImageIsDownloadedAndTakesItsPlace)
{
	// Every size of an image shares one cache file name; the medium file must never be served as the large image.
	const FImageObjectData Kitchen = Image(CdnFile(TEXT("images/tilos-kitchen.jpg")), TEXT("KITCHEN"));
	ASSERT_EQ(Download(Kitchen).Kind, FString(TEXT("ImageSuccess")));
	ASSERT_EQ(CdnRequests(), 1);

	// The cache holds the medium file here, so the large request must go to the network: the count
	// moves from 1 to 2. Repeating the large request below leaves it at 2, because the large file
	// has taken over the shared name.
	EXPECT_EQ(Download(Kitchen, EImageRequestSize::EIRS_Large).Kind, FString(TEXT("ImageSuccess")));
	EXPECT_FALSE(bCompletedInsideActivate);
	ASSERT_EQ(CdnRequests(), 2);
	EXPECT_EQ(Service->Requests().back().Query, std::string("large"));

	EXPECT_EQ(Download(Kitchen, EImageRequestSize::EIRS_Large).Kind, FString(TEXT("ImageSuccess")));
	EXPECT_TRUE(bCompletedInsideActivate);
	EXPECT_EQ(CdnRequests(), 2);
}

// One row of the failure table: what to request, which fault to inject, and which cache file must
// not appear afterwards.
struct FImageFailureCase
{
	const char* Name;
	const char* Path;
	QuorvaneLocal::EFault Fault;
	// The name the file would have had in the cache. It can differ from the request: the .pdf row
	// looks for a .png, since an extension other than jpg is cached as png.
	const TCHAR* CachedName;
};

TEST_F(FQuorvaneImageDownloaderTest, AFailedDownloadReportsOnceAndLeavesNothingInTheCache)
{
	// The first two rows need no injected fault, because a missing file and a PDF body fail by
	// themselves. Each row uses its own image, so no row can be affected by what an earlier one
	// left behind.
	const FImageFailureCase Cases[] = {
		{"not found", "images/no-such-image.png", QuorvaneLocal::EFault::None, TEXT("no-such-image.png")},
		{"bytes that are not an image", "files/brochure-los-tilos.pdf", QuorvaneLocal::EFault::None, TEXT("brochure-los-tilos.png")},
		{"server error", "images/avatar-vera.png", QuorvaneLocal::EFault::ServerErrorJson, TEXT("avatar-vera.png")},
		{"closed connection", "images/avatar-dario.png", QuorvaneLocal::EFault::CloseConnection, TEXT("avatar-dario.png")},
		{"body cut short", "images/tilos-logo.png", QuorvaneLocal::EFault::TruncatedBody, TEXT("tilos-logo.png")},
		{"chunked body cut short", "images/serrano-logo-dark.png", QuorvaneLocal::EFault::TruncatedChunked, TEXT("serrano-logo-dark.png")},
		{"html page with 200", "images/mirador-logo.png", QuorvaneLocal::EFault::HtmlBody, TEXT("mirador-logo.png")},
	};
	for (const FImageFailureCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		if (Case.Fault != QuorvaneLocal::EFault::None)
		{
			Service->SetFault(std::string("/cdn/") + Case.Path, Case.Fault);
		}
		const UMediaOutcomeRecorder::FOutcome& Outcome = Download(Image(CdnFile(Case.Path)));
		EXPECT_EQ(Outcome.Kind, FString(TEXT("ImageFail")));
		EXPECT_EQ(Outcome.Textures.Num(), 0);
		// A failure must still carry the keycode, here the default from Image, so that the caller
		// knows which image it concerns.
		EXPECT_EQ(Outcome.Keycode, FString(TEXT("IMG")));
		EXPECT_FALSE(IsCached(Case.CachedName));
		Service->ClearFaults();
	}
}

TEST_F(FQuorvaneImageDownloaderTest, OneBadReplyDoesNotSpoilLaterDownloads)
{
	const QuorvaneLocal::EFault Faults[] = {
		QuorvaneLocal::EFault::HtmlBody, QuorvaneLocal::EFault::TruncatedBody, QuorvaneLocal::EFault::TruncatedChunked, QuorvaneLocal::EFault::ErrorEnvelope,
	};
	for (const QuorvaneLocal::EFault Fault : Faults)
	{
		SCOPED_TRACE(QuorvaneLocal::FaultName(Fault));
		// All rounds use the same image, so the cache and the request log are both emptied;
		// otherwise the previous round's good file would answer before the fault was ever reached.
		UQuorvaneCachedFiles::CleanCache(EQrvCachedType::ECT_All);
		Service->ClearRequests();
		const FImageObjectData Facade = Image(CdnFile(TEXT("images/tilos-building-a-facade.jpg")));
		Service->SetFault("/cdn/images/tilos-building-a-facade.jpg", Fault);
		EXPECT_EQ(Download(Facade).Kind, FString(TEXT("ImageFail")));
		Service->ClearFaults();

		const UMediaOutcomeRecorder::FOutcome& Healed = Download(Facade);
		// Reporting after Activate shows that the bad reply was not cached and that a new request
		// was made.
		EXPECT_FALSE(bCompletedInsideActivate);
		EXPECT_EQ(Healed.Kind, FString(TEXT("ImageSuccess")));
		EXPECT_EQ(Download(Facade).Kind, FString(TEXT("ImageSuccess")));
		EXPECT_TRUE(bCompletedInsideActivate);
		// The failed attempt and the healed one make two requests; the third download comes from
		// the cache and adds none.
		EXPECT_EQ(CdnRequests(), 2);
	}
}

TEST_F(FQuorvaneImageDownloaderTest, ACachedFileThatNoLongerDecodesIsDownloadedAgain)
{
	const FImageObjectData Kitchen = Image(CdnFile(TEXT("images/tilos-kitchen.jpg")));
	ASSERT_EQ(Download(Kitchen).Kind, FString(TEXT("ImageSuccess")));
	// Puts text where the image was, so the cached file exists but cannot be decoded.
	ASSERT_TRUE(WriteProjectFile(TEXT("Saved/QuorvaneCache/Images/tilos-kitchen.jpg"), TEXT("<html>damaged</html>")));

	const UMediaOutcomeRecorder::FOutcome& Second = Download(Kitchen);
	EXPECT_EQ(Second.Kind, FString(TEXT("ImageSuccess")));
	EXPECT_FALSE(bCompletedInsideActivate);
	// One request filled the cache and one replaced the damaged file. The caller sees only a
	// success, never the failed decode.
	EXPECT_EQ(CdnRequests(), 2);

	// The damaged file was replaced by one that decodes.
	EXPECT_EQ(Download(Kitchen).Kind, FString(TEXT("ImageSuccess")));
	EXPECT_TRUE(bCompletedInsideActivate);
	EXPECT_EQ(CdnRequests(), 2);
}

TEST_F(FQuorvaneImageDownloaderTest, UrlsSharingACacheNameNeverServeEachOthersImage)
{
	const TSharedRef<FScriptedHttpTransport> Transport = MakeShared<FScriptedHttpTransport>();
	FHttpModule::Get().SetTransportForTesting(Transport);
	// The order of steps matters, as each meets the cache the previous one left. Step three
	// returns to v1 after v2 took over plan.png, so it downloads again; only the last step repeats
	// the URL just before it and is served from disk.
	struct FStep
	{
		const TCHAR* URL;
		int32 Width;
		bool bFromCache;
	};
	// All four name the cached file plan.png.
	const FStep Steps[] = {
		{TEXT("https://cdn.example.com/images/plan.v1.png"), 3, false},
		{TEXT("https://cdn.example.com/images/plan.v2.png"), 5, false},
		{TEXT("https://cdn.example.com/images/plan.v1.png"), 3, false},
		{TEXT("https://cdn.example.com/a/plan.png"), 7, false},
		{TEXT("https://cdn.example.com/b/plan.png"), 9, false},
		{TEXT("https://cdn.example.com/b/plan.png"), 9, true},
	};
	for (const FStep& Step : Steps)
	{
		SCOPED_TRACE(Step.URL);
		FScriptedHttpResponse Reply;
		// The width acts as the image's identity: if v2 were answered with v1's file, the texture
		// would be 3 wide instead of 5.
		Reply.Content = EncodeImage(EImageFormat::PNG, Step.Width, 2);
		// The cached step gets no scripted reply, and the request count below confirms that none
		// was asked for.
		if (!Step.bFromCache)
		{
			Transport->EnqueueResponseForURL(Step.URL, Reply);
		}
		const int32 RequestsBefore = Transport->NumRecordedRequests();
		const UMediaOutcomeRecorder::FOutcome& Outcome = Download(Image(Step.URL));
		ASSERT_EQ(Outcome.Textures.Num(), 1);
		EXPECT_EQ(Outcome.Textures[0]->GetSizeX(), Step.Width);
		EXPECT_EQ(bCompletedInsideActivate, Step.bFromCache);
		EXPECT_EQ(Transport->NumRecordedRequests(), RequestsBefore + (Step.bFromCache ? 0 : 1));
		EXPECT_TRUE(IsCached(TEXT("plan.png")));
	}
}

TEST_F(FQuorvaneImageDownloaderTest, AFileCachedWithoutARecordIsDownloadedAgainAndReplaced)
{
	// A cache written before files carried the URL they came from: its file cannot be told apart from another URL's.
	ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(TEXT("tilos-terrace"), EQrvFileType::EFT_JPG, EncodeImage(EImageFormat::JPEG, 2, 2)));
	const FImageObjectData Terrace = Image(CdnFile(TEXT("images/tilos-terrace.jpg")));

	const UMediaOutcomeRecorder::FOutcome& First = Download(Terrace);
	ASSERT_EQ(First.Textures.Num(), 1);
	// The planted file is 2 pixels wide, so any greater width shows that the downloaded image was
	// used.
	EXPECT_GT(First.Textures[0]->GetSizeX(), 2) << "the CDN's image, not the old file";
	EXPECT_EQ(CdnRequests(), 1);
	// The recorded source is the URL with its size word appended, not the bare URL. This is how a
	// medium file is kept from answering for the large size.
	EXPECT_TRUE(UQuorvaneCachedFiles::IsFileCachedForURL(TEXT("tilos-terrace"), EQrvFileType::EFT_JPG,
		UQuorvaneUtilsCommon::AppendImageSize(Terrace.url, EImageRequestSize::EIRS_Medium)));

	EXPECT_EQ(Download(Terrace).Kind, FString(TEXT("ImageSuccess")));
	EXPECT_TRUE(bCompletedInsideActivate);
	EXPECT_EQ(CdnRequests(), 1);
}

TEST_F(FQuorvaneImageDownloaderTest, AnImageTheCacheCannotHoldIsStillDelivered)
{
	const TSharedRef<FScriptedHttpTransport> Transport = MakeShared<FScriptedHttpTransport>();
	FHttpModule::Get().SetTransportForTesting(Transport);
	FScriptedHttpResponse Png;
	Png.Content = EncodeImage(EImageFormat::PNG, 6, 4);
	// Answers whatever URL is requested, so the long address needs no reply of its own.
	Transport->SetDefaultResponse(Png);

	// Longer than any file name the file system accepts.
	const FString LongName = FString::ChrN(300, TEXT('p'));
	// Must exist before the download starts, since the messages checked below are logged while it
	// runs.
	FLogCapture Capture;
	const UMediaOutcomeRecorder::FOutcome& Outcome = Download(Image(TEXT("https://cdn.example.com/images/") + LongName + TEXT(".png")));
	EXPECT_EQ(Outcome.Kind, FString(TEXT("ImageSuccess")));
	ASSERT_EQ(Outcome.Textures.Num(), 1);
	EXPECT_EQ(Outcome.Textures[0]->GetSizeX(), 6);
	// The cache is named as what failed, and the file layer says why; the CDN delivered.
	const FString CacheFolder = FPaths::GetPath(UQuorvaneCachedFiles::GetFullFileCachePath(LongName, EQrvFileType::EFT_PNG));
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("is delivered, but the cache folder ") + CacheFolder + TEXT(" could not keep it")));
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("File name too long")));
	EXPECT_FALSE(Capture.ContainsMessage(TEXT("CDN")));
	// The failed write must not leave the cache believing that it holds the file.
	EXPECT_FALSE(UQuorvaneCachedFiles::IsFileCached(LongName, EQrvFileType::EFT_PNG));
}

TEST_F(FQuorvaneImageDownloaderTest, EverySizeWordIsRequestedAndServed)
{
	struct FSizeCase
	{
		EImageRequestSize Size;
		const char* Query;
	};
	// Each size is paired with the word expected in the query. The words do not all follow the
	// enumerator names: Profile is requested as extrasmall.
	const FSizeCase Cases[] = {
		{EImageRequestSize::EIRS_Default, ""}, {EImageRequestSize::EIRS_Profile, "extrasmall"}, {EImageRequestSize::EIRS_Small, "small"},
		{EImageRequestSize::EIRS_Medium, "medium"}, {EImageRequestSize::EIRS_Large, "large"}, {EImageRequestSize::EIRS_ExtraLarge, "extralarge"},
		{EImageRequestSize::EIRS_FullHD, "fullhd"},
	};
	for (const FSizeCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Query);
		// Starting each size with an empty cache and request log lets the test demand exactly one
		// request and read it at index 0.
		UQuorvaneCachedFiles::CleanCache(EQrvCachedType::ECT_All);
		Service->ClearRequests();
		EXPECT_EQ(Download(Image(CdnFile(TEXT("images/tilos-terrace.jpg"))), Case.Size).Kind, FString(TEXT("ImageSuccess")));
		const std::vector<QuorvaneLocal::RecordedRequest> Requests = Service->Requests();
		ASSERT_EQ(Requests.size(), 1u);
		EXPECT_EQ(Requests[0].Path, std::string("/cdn/images/tilos-terrace.jpg"));
		EXPECT_EQ(Requests[0].Query, std::string(Case.Query));
	}
}

TEST_F(FQuorvaneImageDownloaderTest, ExtensionChoosesTheCachedTypeAndUnusableNamesAreDeliveredUncached)
{
	const TSharedRef<FScriptedHttpTransport> Transport = MakeShared<FScriptedHttpTransport>();
	FHttpModule::Get().SetTransportForTesting(Transport);
	FScriptedHttpResponse Png;
	Png.Content = EncodeImage(EImageFormat::PNG, 6, 4);
	Transport->SetDefaultResponse(Png);

	struct FNameCase
	{
		const TCHAR* URL;
		const TCHAR* CachedName;
	};
	// The cached type follows the URL, not the bytes: each reply is a PNG, yet Photo.JPG is stored
	// as Photo.jpg. The jpg match ignores case, while .jpeg and a missing extension both fall back
	// to png.
	const FNameCase Cached[] = {
		{TEXT("https://cdn.example.com/images/Photo.JPG"), TEXT("Photo.jpg")},
		{TEXT("https://cdn.example.com/images/scan.jpeg"), TEXT("scan.png")},
		{TEXT("https://cdn.example.com/images/plan"), TEXT("plan.png")},
	};
	for (const FNameCase& Case : Cached)
	{
		SCOPED_TRACE(Case.URL);
		const UMediaOutcomeRecorder::FOutcome& Outcome = Download(Image(Case.URL));
		EXPECT_EQ(Outcome.Kind, FString(TEXT("ImageSuccess")));
		EXPECT_TRUE(IsCached(Case.CachedName));
	}

	// Taken after the cacheable names have been stored, so any later difference comes from the
	// unusable names alone.
	const std::filesystem::path Project(GetProjectDir().ToStdString());
	const std::set<std::string> Before = SnapshotTree(Project);
	// These give no file name at all, a name containing a colon, and a parent-directory reference.
	// Each image must still be delivered, but not written.
	for (const TCHAR* URL : {TEXT("https://cdn.example.com/images/"), TEXT("https://cdn.example.com/images/C:x.png"), TEXT("https://cdn.example.com/images/..")})
	{
		SCOPED_TRACE(URL);
		const UMediaOutcomeRecorder::FOutcome& Outcome = Download(Image(URL));
		EXPECT_EQ(Outcome.Kind, FString(TEXT("ImageSuccess")));
		ASSERT_EQ(Outcome.Textures.Num(), 1);
		EXPECT_EQ(Outcome.Textures[0]->GetSizeX(), 6);
	}
	// Comparing the whole project tree, not just the cache folder, also catches a file written
	// outside the cache by a name such as "..".
	EXPECT_EQ(SnapshotTree(Project), Before);

	// The reply is queued for the full URL including the size word. It takes the place of the
	// default PNG, so the downloader meets a 200 with an empty body, which must count as a
	// failure.
	Transport->EnqueueResponseForURL(TEXT("https://cdn.example.com/images/empty.png?medium"), FScriptedHttpResponse::Make(200, FString(), TEXT("image/png")));
	EXPECT_EQ(Download(Image(TEXT("https://cdn.example.com/images/empty.png"))).Kind, FString(TEXT("ImageFail")));
	EXPECT_FALSE(IsCached(TEXT("empty.png")));
}

TEST(QuorvaneApiUtilities, FindsEvery360ImageInGalleryOrderAndBuildsUrls)
{
	FUnitData Unit;
	// Builds one gallery entry whose keycode also names its file, so "a" gets a URL ending in
	// a.jpg.
	const auto Add = [&Unit](const TCHAR* Keycode, TArray<FString> Tags)
	{
		FImageObjectData Entry;
		Entry.keycode = Keycode;
		Entry.url = FString(TEXT("https://cdn.example.com/images/")) + Keycode + TEXT(".jpg");
		Entry.tags.items = Tags;
		Unit.images.Add(Entry);
	};
	Add(TEXT("a"), {TEXT("360")});
	Add(TEXT("b"), {TEXT("plan")});
	// The 360 tag comes second here, so a search that looked only at the first tag would miss this
	// image.
	Add(TEXT("c"), {TEXT("day"), TEXT("360")});
	TArray<FImageObjectData> Found;
	bool bFound = false;
	UQuorvaneApiUtilities::DoesUnitDataContain360Image(Unit, Found, bFound);
	EXPECT_TRUE(bFound);
	// Of a, b and c only a and c carry the tag, and they must come back in the order they were
	// added.
	ASSERT_EQ(Found.Num(), 2);
	EXPECT_EQ(Found[0].keycode, FString(TEXT("a")));
	EXPECT_EQ(Found[1].keycode, FString(TEXT("c")));

	TArray<FImageObjectData> None;
	// Starts as true, the opposite of the expected answer, so the check passes only if the call
	// writes the flag even for a unit without images.
	bool bNone = true;
	UQuorvaneApiUtilities::DoesUnitDataContain360Image(FUnitData(), None, bNone);
	EXPECT_FALSE(bNone);

	// The default size has no word, yet the question mark is still appended.
	EXPECT_EQ(UQuorvaneApiUtilities::ImageUrlToDownload(Unit.images[0], EImageRequestSize::EIRS_Default), Unit.images[0].url + TEXT("?"));
	EXPECT_EQ(UQuorvaneApiUtilities::ImageUrlToDownloadWithSize(TEXT("x.png"), EImageRequestSize::EIRS_Profile), FString(TEXT("x.png?extrasmall")));
}

TEST_F(FQuorvaneImageDownloaderTest, ConformancePngsDecodeOrFailCleanlyFromTheCache)
{
	// A cached file that does not decode is downloaded again; here that download fails at once.
	const TSharedRef<FScriptedHttpTransport> Transport = MakeShared<FScriptedHttpTransport>();
	FHttpModule::Get().SetTransportForTesting(Transport);
	// The first parent_path drops the descriptor's file name and the other three climb
	// directories, so moving the plugin or the test data means adjusting this chain.
	const std::filesystem::path Suite = std::filesystem::path(QV_SDK_PLUGIN_DESCRIPTOR).parent_path().parent_path().parent_path().parent_path() / "shared" / "testdata" / "PngSuite" / "png";
	// The image suite is optional: without it the test is skipped, not failed.
	if (!std::filesystem::is_directory(Suite))
	{
		GTEST_SKIP() << "no PngSuite at " << Suite.string();
	}
	int32 Checked = 0;
	for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Suite))
	{
		const std::string Name = Entry.path().stem().string();
		SCOPED_TRACE(Name);
		TArray<uint8> Bytes;
		ASSERT_TRUE(FFileHelper::LoadFileToArray(Bytes, *FString(Entry.path().string().c_str())));
		// Served from the cache: the decode is the downloader's own, with no network in the way.
		const FString URL = FString(TEXT("https://cdn.example.com/images/")) + Name.c_str() + TEXT(".png");
		// Both the file and its source record are needed for a cache hit. The record must use the
		// medium size, because that is what Download requests by default.
		ASSERT_TRUE(UQuorvaneCachedFiles::WriteFileOnCache(FString(Name.c_str()), EQrvFileType::EFT_PNG, Bytes));
		ASSERT_TRUE(UQuorvaneCachedFiles::RecordSourceURL(FString(Name.c_str()), EQrvFileType::EFT_PNG,
			UQuorvaneUtilsCommon::AppendImageSize(URL, EImageRequestSize::EIRS_Medium)));
		// PngSuite gives its deliberately corrupt files names that start with x.
		const bool bBroken = Name.starts_with("x");
		const UMediaOutcomeRecorder::FOutcome& Outcome = Download(Image(URL));
		// A valid file is decoded inside Activate. A broken one sends the downloader to the
		// network, where no reply has been scripted, so it fails after Activate has returned.
		EXPECT_EQ(bCompletedInsideActivate, !bBroken);
		EXPECT_EQ(Outcome.Kind, FString(bBroken ? TEXT("ImageFail") : TEXT("ImageSuccess")));
		// A broken file must also be gone from the cache afterwards, while a valid one stays.
		EXPECT_EQ(UQuorvaneCachedFiles::IsFileCached(FString(Name.c_str()), EQrvFileType::EFT_PNG), !bBroken);
		++Checked;
	}
	// An empty folder would otherwise let the test pass without decoding anything.
	EXPECT_GT(Checked, 0);
	CollectGarbage();
}
