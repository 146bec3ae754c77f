/*
 * Runs image solvers against a scripted HTTP transport and checks what they deliver, what they
 * write to the image cache folder and what their index lists. Served() queues a PNG and returns
 * the image data that points to it, Run() starts a solver with the shared recorder bound as its
 * completion, and FinishSaves() must follow before the results or files of a download are looked
 * at. Outcomes of every run in a test pile up in one recorder, so they are read by position, in
 * the order the runs finished.
 */
#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "HttpModule.h"
#include "ImageWriteQueue.h"
#include "Logging/HostEngineLog.h"
#include "MediaOutcomeRecorder.h"
#include "MediaTestUtils.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "QuorvaneCommon/Media/ImageSolver.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "ScriptedHttpTransport.h"
#include "SDKTestFixture.h"

using namespace QuorvaneMediaTest;

/** A solver with a scripted CDN: each image URL answers a PNG whose width tells the images apart. */
class FQuorvaneImageSolverTest : public FSDKEngineFixture
{
protected:
	void SetUp() override
	{
		FSDKEngineFixture::SetUp();
		Transport = MakeShared<FScriptedHttpTransport>();
		FHttpModule::Get().SetTransportForTesting(Transport);
		Recorder = NewObject<UMediaOutcomeRecorder>();
		// The fixture is no engine object, so the garbage collector does not see this pointer;
		// only the root set keeps the recorder alive while a test runs or collects garbage.
		Recorder->AddToRoot();
	}

	void TearDown() override
	{
		for (UImageSolver* Solver : Solvers)
		{
			Solver->RemoveFromRoot();
		}
		Recorder->RemoveFromRoot();
		FHttpModule::Get().SetTransportForTesting(nullptr);
		FSDKEngineFixture::TearDown();
	}

	// Roots each solver and remembers it, so that TearDown can unroot it. Without the root,
	// CollectGarbage() in a test could destroy a solver that only a local pointer names.
	UImageSolver* NewSolver()
	{
		UImageSolver* Solver = UImageSolver::CreateImagesSolver();
		Solver->AddToRoot();
		Solvers.Add(Solver);
		return Solver;
	}

	static FString UrlOf(const FString& Keycode) { return FString(TEXT("https://cdn.example.com/images/")) + Keycode + TEXT(".png"); }

	// Queues one reply for the keycode's URL and returns data with the same keycode and URL. The
	// height is 2 for every image, so images that a test compares need different widths.
	FImageObjectData Served(const FString& Keycode, int32 Width)
	{
		FScriptedHttpResponse Reply;
		Reply.Content = EncodeImage(EImageFormat::PNG, Width, 2);
		Transport->EnqueueResponseForURL(UrlOf(Keycode), Reply);
		FImageObjectData Data;
		Data.keycode = Keycode;
		Data.url = UrlOf(Keycode);
		return Data;
	}

	FString CacheDir() const { return FPaths::ProjectSavedDir() + TEXT("ImagesCache/"); }

	/** Ticks past the delayed saves and waits for the image files to be written. */
	void FinishSaves()
	{
		// The predicate never holds, so the ticking is not cut short. It has to come before the
		// flush: flushing while the delayed saves are not yet queued would wait for nothing.
		Engine.TickUntil([]() { return false; }, 0.7f, 0.1f, 0.f);
		FModuleManager::LoadModuleChecked<IImageWriteQueueModule>(FName(TEXT("ImageWriteQueue"))).GetWriteQueue().Flush();
	}

	// A null texture becomes -1 instead of being skipped, so it shows up in a comparison at its
	// own position.
	static TArray<int32> Widths(const TArray<UTexture2D*>& Textures)
	{
		TArray<int32> Result;
		for (UTexture2D* Texture : Textures)
		{
			Result.Add(Texture ? Texture->GetSizeX() : -1);
		}
		return Result;
	}

	// Does not wait. With downloads to do, the completion comes in later ticks; with an empty list
	// or cached images alone, it has already fired when this returns.
	void Run(UImageSolver* Solver, const TArray<FImageObjectData>& Images, EImageRequestSize Size = EImageRequestSize::EIRS_Small)
	{
		FOnImageSolverResolution Completed;
		Completed.BindDynamic(Recorder, &UMediaOutcomeRecorder::OnSolverCompleted);
		Solver->RunImageSolver(Images, Size, Completed);
	}

	TSharedPtr<FScriptedHttpTransport> Transport;
	UMediaOutcomeRecorder* Recorder = nullptr;
	TArray<UImageSolver*> Solvers;
};

TEST_F(FQuorvaneImageSolverTest, DownloadsAreStoredIndexedAndServedToTheNextSolver)
{
	UImageSolver* First = NewSolver();
	Run(First, {Served(TEXT("k1"), 3), Served(TEXT("k2"), 5)});
	EXPECT_EQ(Recorder->Outcomes.Num(), 0);
	FinishSaves();
	ASSERT_EQ(Recorder->Outcomes.Num(), 1);
	EXPECT_EQ(Transport->NumRecordedRequests(), 2);
	// The file name is the keycode, a dash and the size: k1 at the small size gives k1-small.jpg.
	EXPECT_TRUE(IFileManager::Get().FileExists(*(CacheDir() + TEXT("k1-small.jpg"))));
	EXPECT_TRUE(IFileManager::Get().FileExists(*(CacheDir() + TEXT("k2-small.jpg"))));
	EXPECT_EQ(First->GetCachedImages().Num(), 2);

	// A new solver finds both through the index file alone, matching keycodes ignoring case, without a request.
	UImageSolver* Second = NewSolver();
	// Drops the two requests of the first solver, so that the zero expected below speaks for the
	// second one alone.
	Transport->ClearRecordedRequests();
	FImageObjectData K1;
	// Neither K1 nor K2 gets a URL, so a texture for them can only come from the cache.
	K1.keycode = TEXT("K1");
	FImageObjectData K2;
	K2.keycode = TEXT("k2");
	Run(Second, {K2, K1});
	ASSERT_EQ(Recorder->Outcomes.Num(), 2);
	// Cached images follow the order asked for: k2 is 5 wide and k1 is 3, hence 5 before 3.
	EXPECT_EQ(Widths(Recorder->Outcomes[1].Textures), TArray<int32>({5, 3}));
	EXPECT_EQ(Transport->NumRecordedRequests(), 0);
	EXPECT_EQ(Second->GetCachedImages().Num(), 2);

	// Sizes must match exactly: another size is another entry and another file (the downloader's own file
	// cache, shared by every size of a URL, serves the bytes).
	Run(Second, {Served(TEXT("k1"), 7)}, EImageRequestSize::EIRS_Large);
	FinishSaves();
	EXPECT_EQ(Recorder->Outcomes.Num(), 3);
	EXPECT_TRUE(IFileManager::Get().FileExists(*(CacheDir() + TEXT("k1-large.jpg"))));
	// The two small entries plus k1 at the large size.
	EXPECT_EQ(Second->GetCachedImages().Num(), 3);

	// Saving a pair already indexed adds nothing.
	Second->SaveImageCacheData(TEXT("K1"), EImageRequestSize::EIRS_Small);
	EXPECT_EQ(Second->GetCachedImages().Num(), 3);
}

TEST_F(FQuorvaneImageSolverTest, CachedImagesComeFirstThenDownloadsInArrivalOrder)
{
	// Another solver indexes c1 and c2 beforehand.
	UImageSolver* Writer = NewSolver();
	Run(Writer, {Served(TEXT("c1"), 11), Served(TEXT("c2"), 12)});
	FinishSaves();
	ASSERT_EQ(Recorder->Outcomes.Num(), 1);
	Transport->ClearRecordedRequests();

	UImageSolver* Solver = NewSolver();
	FImageObjectData C1;
	C1.keycode = TEXT("c1");
	FImageObjectData C2;
	C2.keycode = TEXT("c2");
	// Replies have to be held before the run starts; the test then chooses which download arrives
	// first.
	Transport->SetHoldReplies(true);
	Run(Solver, {Served(TEXT("d1"), 21), C1, Served(TEXT("d2"), 22), C2});
	// Both cached images are there as soon as Run returns, although d1 stands before them in the
	// list.
	EXPECT_EQ(Widths(Solver->GetDownloadedImages()), TArray<int32>({11, 12}));

	// The second download answers first. The solver holds its downloaders, so collections in between lose nothing.
	const TArray<uint64> Held = Transport->GetHeldRequestIds();
	// Held[0] belongs to d1 and Held[1] to d2, as the widths delivered after each release show.
	ASSERT_EQ(Held.Num(), 2);
	Transport->Release(Held[1]);
	CollectGarbage();
	FinishSaves();
	// The index is reloaded while the run goes on; what was delivered stays.
	EXPECT_EQ(Widths(Solver->GetDownloadedImages()), TArray<int32>({11, 12, 22}));
	Transport->Release(Held[0]);
	CollectGarbage();
	FinishSaves();
	Transport->SetHoldReplies(false);

	ASSERT_EQ(Recorder->Outcomes.Num(), 2);
	// The request order would give 21, 11, 22, 12. The cached 11 and 12 come first instead, then
	// 22, which was released before 21.
	EXPECT_EQ(Widths(Recorder->Outcomes[1].Textures), TArray<int32>({11, 12, 22, 21}));
	EXPECT_EQ(Solver->GetCachedImages().Num(), 4);
}

TEST_F(FQuorvaneImageSolverTest, EveryRunCompletesOnceAndReportsTheImagesThatFailed)
{
	UImageSolver* Solver = NewSolver();
	Run(Solver, {});
	ASSERT_EQ(Recorder->Outcomes.Num(), 1) << "a run with nothing to do is over at once";
	EXPECT_EQ(Recorder->Outcomes[0].Textures.Num(), 0);

	FImageObjectData Missing;
	Missing.keycode = TEXT("gone");
	Missing.url = UrlOf(TEXT("gone"));
	Transport->EnqueueResponseForURL(UrlOf(TEXT("gone")), FScriptedHttpResponse::Make(404, TEXT("missing"), TEXT("text/plain")));
	FImageObjectData Page;
	Page.keycode = TEXT("page");
	Page.url = UrlOf(TEXT("page"));
	// The status is 200, so only the body reveals that this is no image.
	Transport->EnqueueResponseForURL(UrlOf(TEXT("page")), FScriptedHttpResponse::Make(200, TEXT("<html>maintenance</html>"), TEXT("text/html")));
	FImageObjectData Unreachable;
	Unreachable.keycode = TEXT("far");
	Unreachable.url = UrlOf(TEXT("far"));
	Transport->EnqueueResponseForURL(UrlOf(TEXT("far")), FScriptedHttpResponse::Failure());

	Run(Solver, {Missing, Served(TEXT("ok"), 4), Page, Unreachable});
	FinishSaves();
	ASSERT_EQ(Recorder->Outcomes.Num(), 2);
	// Failed images leave no null entry in the result: it is {4}, not four entries with gaps.
	EXPECT_EQ(Widths(Recorder->Outcomes[1].Textures), TArray<int32>({4}));
	TArray<FString> Failed;
	for (const FImageCachedData& Entry : Solver->GetFailedImages())
	{
		Failed.Add(Entry.Keycode);
		EXPECT_EQ(Entry.Size, EImageRequestSize::EIRS_Small);
	}
	// Sorted because the order in which failures are listed is not part of what is checked.
	Failed.Sort();
	EXPECT_EQ(Failed, TArray<FString>({TEXT("far"), TEXT("gone"), TEXT("page")}));
	EXPECT_EQ(Solver->GetCachedImages().Num(), 1);

	// The next run reports only its own failures.
	Run(Solver, {Served(TEXT("ok2"), 6)});
	FinishSaves();
	ASSERT_EQ(Recorder->Outcomes.Num(), 3);
	EXPECT_EQ(Solver->GetFailedImages().Num(), 0);
}

TEST_F(FQuorvaneImageSolverTest, ACachedImageThatNoLongerLoadsIsDownloadedAgain)
{
	Run(NewSolver(), {Served(TEXT("k"), 3)});
	FinishSaves();
	ASSERT_EQ(Recorder->Outcomes.Num(), 1);
	// The index still lists k, but its file no longer holds an image, so a lookup succeeds and the
	// load fails.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("<html>damaged</html>"), *(CacheDir() + TEXT("k-small.jpg"))));

	UImageSolver* Second = NewSolver();
	FImageObjectData K = Served(TEXT("k"), 3);
	Run(Second, {K});
	FinishSaves();
	ASSERT_EQ(Recorder->Outcomes.Num(), 2);
	EXPECT_EQ(Widths(Recorder->Outcomes[1].Textures), TArray<int32>({3}));
	// Falling back to a download does not count as a failure, and k keeps a single index entry.
	EXPECT_EQ(Second->GetFailedImages().Num(), 0);
	EXPECT_EQ(Second->GetCachedImages().Num(), 1);

	// The damaged file was written anew and loads from the cache, within the run.
	Run(NewSolver(), {K});
	ASSERT_EQ(Recorder->Outcomes.Num(), 3);
	EXPECT_EQ(Widths(Recorder->Outcomes[2].Textures), TArray<int32>({3}));
}

TEST_F(FQuorvaneImageSolverTest, UnsafeKeycodesAreDeliveredButNeverStoredOrIndexed)
{
	const std::filesystem::path Project(GetProjectDir().ToStdString());
	// Created before the snapshot, so that the folder itself does not count as a new entry later.
	IFileManager::Get().MakeDirectory(*CacheDir(), true);
	const std::set<std::string> Before = SnapshotTree(Project);

	UImageSolver* Solver = NewSolver();
	FLogCapture Capture;
	FImageObjectData Escaping = Served(TEXT("escaping"), 6);
	// Only the keycode changes, after the reply was queued; the URL stays an ordinary one.
	Escaping.keycode = TEXT("e\x1b]0;t\x07");
	Run(Solver, {Served(TEXT("../x"), 3), Served(TEXT("a/b"), 4), Served(TEXT("C:x"), 5), Escaping});
	FinishSaves();
	ASSERT_EQ(Recorder->Outcomes.Num(), 1);
	// All four images arrive. An unusable keycode stops storing and indexing, not delivery.
	EXPECT_EQ(Recorder->Outcomes[0].Textures.Num(), 4);
	// A keycode is printed, never obeyed by a terminal.
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("not caching the image \"e\\x1B]0;t\\x07\"")));
	for (const FString& Line : Capture.GetFormattedLines())
	{
		EXPECT_FALSE(Line.Contains(TEXT("\x1b"))) << *Line;
	}
	EXPECT_EQ(Solver->GetCachedImages().Num(), 0);
	// The downloader's file cache may keep the images under their URL names; nothing else appears anywhere.
	for (const std::string& Added : NewEntries(Before, SnapshotTree(Project)))
	{
		// Searching backwards from position 0 can match only at the start, so this tests for a
		// prefix.
		EXPECT_EQ(Added.rfind("Saved/QuorvaneCache", 0), 0u) << Added;
	}
	EXPECT_FALSE(Solver->IsCachedImage(TEXT("../x"), EImageRequestSize::EIRS_Small));
}

TEST_F(FQuorvaneImageSolverTest, AnUnreadableIndexKeepsTheOneInMemory)
{
	UImageSolver* Solver = NewSolver();
	Run(Solver, {Served(TEXT("k"), 3)});
	FinishSaves();
	ASSERT_EQ(Solver->GetCachedImages().Num(), 1);

	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("{ not json"), *(CacheDir() + TEXT("ImagesData"))));
	EXPECT_TRUE(Solver->IsCachedImage(TEXT("k"), EImageRequestSize::EIRS_Small));
	// A new solver has no earlier index in memory to fall back on, so for it the image is not
	// cached.
	EXPECT_FALSE(NewSolver()->IsCachedImage(TEXT("k"), EImageRequestSize::EIRS_Small));
}

TEST_F(FQuorvaneImageSolverTest, BothCompletionKindsFireAndTheOverriddenFolderIsUsed)
{
	// This is the settings class's default object, shared beyond this test, so both fields are put
	// back at the end. The checks in between are EXPECT, which do not leave the function, so a
	// failure still reaches the restore.
	UQuorvaneSDKSettings* Settings = GetMutableDefault<UQuorvaneSDKSettings>();
	Settings->bOverrideCachePath = true;
	Settings->CacheDirectoryPath.Path = GetProjectDir() / TEXT("CustomCache");

	UImageSolver* Solver = NewSolver();
	int32 NativeCalls = 0;
	Run(Solver, {Served(TEXT("n"), 3)});
	Solver->RunImageSolverWithDelegate({Served(TEXT("m"), 4)}, EImageRequestSize::EIRS_Small,
		FOnImageSolverResolutionNative::CreateLambda([&NativeCalls](const TArray<UTexture2D*>&) { ++NativeCalls; }));
	FinishSaves();
	EXPECT_EQ(Solver->GetCachePath(), GetProjectDir() / TEXT("CustomCache") + TEXT("/"));
	EXPECT_TRUE(IFileManager::Get().FileExists(*(GetProjectDir() / TEXT("CustomCache/m-small.jpg"))));
	// The second run starts while the first is still downloading. The test asks for at least one
	// call of each kind and leaves the exact number open.
	EXPECT_GE(NativeCalls, 1);
	EXPECT_GE(Recorder->Outcomes.Num(), 1);

	Settings->bOverrideCachePath = false;
	Settings->CacheDirectoryPath.Path.Empty();
}
