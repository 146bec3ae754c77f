// The service image widget over the SDK's downloader (a scripted CDN): what it reports and shows for a cached image,
// a download, and a failed one, and a result that arrives after the widget is gone.
#include "QuorvaneProUITestFixture.h"

#include "Engine/Texture2D.h"
#include "HttpModule.h"
#include "ImageTestPixels.h"
#include "ImageUtils.h"
#include "QrvMediaTestTypes.h"
#include "HostEngineSlate.h"
#include "ScriptedHttpTransport.h"
#include "TickUntil.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/QrvImage.h"

#include <optional>

namespace
{
	using EState = EImageDownloaderState;

	// Encodes a generated pattern, so the tests need no image files. The encoder returns a 64-bit
	// array, which is copied into the 32-bit one that the replies and the texture import take.
	TArray<uint8> Png(int32 Width, int32 Height)
	{
		const TArray64<uint8> Encoded = ImageTest::Encode(EImageFormat::PNG, ImageTest::MakePattern(Width, Height), Width, Height);
		return TArray<uint8>(Encoded.GetData(), static_cast<int32>(Encoded.Num()));
	}

	// No status is set, so the reply goes out with the scripted response's default one.
	FScriptedHttpResponse ImageReply(int32 Width, int32 Height)
	{
		FScriptedHttpResponse Reply;
		Reply.Headers.Add(TPair<FString, FString>(TEXT("Content-Type"), TEXT("image/png")));
		Reply.Content = Png(Width, Height);
		return Reply;
	}

	// The name goes into both the url and the keycode. Using a fresh name for each download keeps
	// it from being answered by an image cached earlier.
	FImageObjectData Record(const TCHAR* Name)
	{
		FImageObjectData Data;
		Data.url = FString::Printf(TEXT("https://cdn.example.test/units/%s.png"), Name);
		Data.keycode = Name;
		return Data;
	}

	class FQrvImageTest : public FQuorvaneProUIFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProUIFixture::SetUp();
			Transport = MakeShared<FScriptedHttpTransport>();
			// The HTTP module is shared by the whole process, so TearDown has to take this
			// transport out again.
			FHttpModule::Get().SetTransportForTesting(Transport);
			Recorder = NewObject<UQrvMediaEventRecorder>();
			// The fixture is not a UObject and its pointers are invisible to the garbage
			// collector. Rooting keeps the recorder alive through the collections that some tests
			// force.
			Recorder->AddToRoot();
			// At 4x3 the alternative differs in size from every downloaded picture in these tests,
			// so the size alone tells which texture is shown.
			AltTexture = FImageUtils::ImportBufferAsTexture2D(Png(4, 3));
			ASSERT_NE(AltTexture, nullptr);
			AltTexture->AddToRoot();
		}

		void TearDown() override
		{
			// Rooted objects would outlive the test, so they are released before the base fixture
			// tears down.
			for (UObject* Object : Rooted)
			{
				Object->RemoveFromRoot();
			}
			AltTexture->RemoveFromRoot();
			Recorder->RemoveFromRoot();
			FHttpModule::Get().SetTransportForTesting(nullptr);
			FQuorvaneProUIFixture::TearDown();
		}

		/** A built image widget whose reports go to the recorder; the test holds it. */
		UQrvImage* MakeImage(bool bWithAltImage)
		{
			UQrvImage* Image = NewObject<UQrvImage>();
			Image->AddToRoot();
			Rooted.Add(Image);
			// The alternative and the listener are set before TakeWidget, because building the
			// widget synchronises its properties and already shows the alternative.
			Image->AltImage = bWithAltImage ? AltTexture : nullptr;
			Image->OnImageStateChanged.AddDynamic(Recorder, &UQrvMediaEventRecorder::OnImageState);
			Image->TakeWidget();
			return Image;
		}

		// Ticks the engine until at least Count reports have arrived since the recorder was last
		// reset, and returns false if they do not come. One request makes two reports:
		// Downloading, then its outcome.
		bool WaitForReports(int32 Count)
		{
			return HostTest::TickUntil(Engine, [this, Count]() { return Recorder->ImageStates.Num() >= Count; });
		}

		TSharedPtr<FScriptedHttpTransport> Transport;
		UQrvMediaEventRecorder* Recorder = nullptr;
		UTexture2D* AltTexture = nullptr;
		// The images that TearDown must unroot. A test that destroys its image early has to remove
		// it from here first.
		TArray<UObject*> Rooted;
	};
}

struct FImageCase
{
	const char* Name;
	// When set, the loop first downloads the same record through another widget, so that the disk
	// cache holds it.
	bool bAlreadyCached;
	/** The CDN's reply; none when no request is expected. */
	std::optional<FScriptedHttpResponse> Reply;
	bool bWithAltImage;
	EState Outcome;
	/** What the brush shows at the end: the downloaded texture's size, the alternative's, or no texture (0x0). */
	FIntPoint ShownSize;
};

// Runs each case with a new widget and its own record, then checks the reports, the number of
// requests and the brush. A 404 with an alternative ends at 4x3, for example, and a lost
// connection without one ends at 0x0.
TEST_F(FQrvImageTest, ReportsAndShowsTheOutcomeOfEachDownload)
{
	const FImageCase Cases[] = {
		{"downloaded from the CDN", false, ImageReply(16, 9), true, EState::EID_Downloaded, {16, 9}},
		{"served from the disk cache", true, std::nullopt, true, EState::EID_Downloaded, {16, 9}},
		{"not found, with an alternative", false, FScriptedHttpResponse::Make(404, TEXT("missing"), TEXT("text/plain")), true, EState::EID_FailedDownload, {4, 3}},
		{"no connection, no alternative", false, FScriptedHttpResponse::Failure(), false, EState::EID_FailedDownload, {0, 0}},
		{"a page instead of an image", false, FScriptedHttpResponse::Make(200, TEXT("<html>busy</html>"), TEXT("text/html")), true, EState::EID_FailedDownload, {4, 3}},
	};
	int32 Index = 0;
	for (const FImageCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FImageObjectData Data = Record(*FString::Printf(TEXT("case-%d"), Index++));
		Recorder->ImageStates.Reset();
		if (Case.bAlreadyCached)
		{
			// This first download is preparation. Waiting for both of its reports makes sure the
			// image is stored before the widget under test asks for it.
			Transport->EnqueueResponse(ImageReply(16, 9));
			MakeImage(false)->SetImageFromData(Data, EImageRequestSize::EIRS_Medium);
			ASSERT_TRUE(WaitForReports(2));
			ASSERT_EQ(Recorder->ImageStates.Last(), EState::EID_Downloaded);
		}
		// Clears what the preparation left behind, so the reports and the request count below
		// belong to the case alone. The cached case can then expect exactly zero requests.
		Recorder->ImageStates.Reset();
		Transport->ClearRecordedRequests();
		if (Case.Reply)
		{
			Transport->EnqueueResponse(*Case.Reply);
		}

		UQrvImage* Image = MakeImage(Case.bWithAltImage);
		Image->SetImageFromData(Data, EImageRequestSize::EIRS_Medium);
		if (Case.bAlreadyCached)
		{
			// The cache answers inside the call, once: no request follows.
			EXPECT_EQ(Recorder->ImageStates, (TArray<EState>{EState::EID_Downloading, EState::EID_Downloaded}));
		}
		else
		{
			EXPECT_EQ(Recorder->ImageStates, TArray<EState>{EState::EID_Downloading}) << "a reply is delivered at a later tick";
			ASSERT_TRUE(WaitForReports(2));
		}
		// Lets all outstanding HTTP work finish before the reports are compared again, so a
		// second, late outcome would show up as an extra entry.
		ASSERT_TRUE(HostTest::DrainHttp(Engine));
		EXPECT_EQ(Recorder->ImageStates, (TArray<EState>{EState::EID_Downloading, Case.Outcome}));
		EXPECT_EQ(Transport->NumRecordedRequests(), Case.Reply ? 1 : 0);

		// A brush without a texture gives null here, which is compared as 0x0.
		const UTexture2D* Shown = Cast<UTexture2D>(Image->Brush.GetResourceObject());
		EXPECT_EQ(Shown ? FIntPoint(Shown->GetSizeX(), Shown->GetSizeY()) : FIntPoint(0, 0), Case.ShownSize);
		if (Shown)
		{
			EXPECT_EQ(Image->Brush.ImageSize, FVector2D(Case.ShownSize)) << "the brush takes the texture's size";
		}
	}
}

TEST_F(FQrvImageTest, WithoutMatchingTheBrushKeepsItsDesignedSize)
{
	Transport->EnqueueResponse(ImageReply(16, 9));
	UQrvImage* Image = MakeImage(true);
	EXPECT_EQ(Image->Brush.ImageSize, FVector2D(4.0, 3.0)) << "synchronisation shows the alternative at its size";
	// Switched off after MakeImage, because building has already resized the brush to 4x3. The
	// size set next stands for the designer's and must survive the download.
	Image->bMatchTexture = false;
	Image->Brush.ImageSize = FVector2D(120.0, 80.0);
	Image->SetImageFromData(Record(TEXT("fixed-size")), EImageRequestSize::EIRS_Small);
	ASSERT_TRUE(WaitForReports(2));
	ASSERT_NE(Image->Brush.GetResourceObject(), nullptr);
	// Together with the check before it, this shows that the downloaded texture did replace the
	// alternative, so the unchanged size is not due to a missing download.
	EXPECT_NE(Image->Brush.GetResourceObject(), AltTexture);
	EXPECT_EQ(Image->Brush.ImageSize, FVector2D(120.0, 80.0));
}

TEST_F(FQrvImageTest, AnEarlierDownloadStillReportsAfterACollectionAndTheLastResultIsShown)
{
	// Held replies keep both requests in flight at once, so the second call replaces the first
	// downloader before either has an answer.
	Transport->SetHoldReplies(true);
	Transport->EnqueueResponse(ImageReply(16, 9));
	Transport->EnqueueResponse(ImageReply(8, 8));
	UQrvImage* Image = MakeImage(true);
	Image->SetImageFromData(Record(TEXT("first")), EImageRequestSize::EIRS_Medium);
	Image->SetImageFromData(Record(TEXT("second")), EImageRequestSize::EIRS_Medium);
	ASSERT_EQ(Transport->GetHeldRequestIds().Num(), 2);
	// The widget now holds only the second downloader.
	CollectGarbage();

	EXPECT_EQ(Transport->ReleaseAll(), 2);
	// Four reports: each call reports Downloading at once, and each released reply adds a
	// Downloaded. The first downloader must therefore survive the collection although the widget
	// has let it go.
	ASSERT_TRUE(WaitForReports(4));
	EXPECT_EQ(Recorder->ImageStates, (TArray<EState>{EState::EID_Downloading, EState::EID_Downloading, EState::EID_Downloaded, EState::EID_Downloaded}));
	const UTexture2D* Shown = Cast<UTexture2D>(Image->Brush.GetResourceObject());
	ASSERT_NE(Shown, nullptr);
	EXPECT_EQ(FIntPoint(Shown->GetSizeX(), Shown->GetSizeY()), FIntPoint(8, 8)) << "whichever result arrives last is shown";
}

TEST_F(FQrvImageTest, AResultArrivingAfterTheWidgetIsGoneIsDropped)
{
	Transport->SetHoldReplies(true);
	Transport->EnqueueResponse(ImageReply(16, 9));
	UQrvImage* Image = MakeImage(true);
	Image->SetImageFromData(Record(TEXT("late")), EImageRequestSize::EIRS_Medium);
	ASSERT_EQ(Transport->GetHeldRequestIds().Num(), 1);

	// The image leaves both the root set and Rooted, so the collection can destroy it and TearDown
	// does not touch a dead object.
	Image->RemoveFromRoot();
	Rooted.Remove(Image);
	Image->MarkAsGarbage();
	CollectGarbage();

	EXPECT_EQ(Transport->ReleaseAll(), 1);
	ASSERT_TRUE(HostTest::DrainHttp(Engine));
	// One more frame gives a late delivery the chance to happen. The recorder is still rooted, so
	// a report would be seen.
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(Recorder->ImageStates, TArray<EState>{EState::EID_Downloading});
}

TEST_F(FQrvImageTest, TheSlateTreeIsAScaleBoxAroundASizedBoxAroundTheImage)
{
	UQrvImage* Image = MakeImage(false);
	// The width is overridden and the height is left at zero, which stands for a free axis.
	Image->OverrideSize.SizeOverride = FVector2D(64.0, 0.0);
	Image->Stretch = EStretch::Fill;
	// MakeImage has already built the Slate widgets, so the properties changed above reach them
	// through this call.
	Image->SynchronizeProperties();
	const TSharedRef<SWidget> Root = Image->TakeWidget();
	EXPECT_EQ(Root->GetType(), FName(TEXT("SScaleBox")));
	TArray<TSharedRef<SWidget>> Children;
	Root->GetAllChildren(Children);
	ASSERT_EQ(Children.Num(), 1);
	EXPECT_EQ(Children[0]->GetType(), FName(TEXT("SBox")));
	EXPECT_FLOAT_EQ(StaticCastSharedRef<SBox>(Children[0])->GetWidthOverride().Get(), 64.f);
	EXPECT_FALSE(StaticCastSharedRef<SBox>(Children[0])->GetHeightOverride().IsSet()) << "a free axis imposes nothing";
	TArray<TSharedRef<SWidget>> Inner;
	Children[0]->GetAllChildren(Inner);
	ASSERT_EQ(Inner.Num(), 1);
	EXPECT_EQ(Inner[0]->GetType(), FName(TEXT("SImage")));

	// Fill ignores the picture's aspect: a 100x10 image fills a 50x50 area.
	Image->SetDesiredSizeOverride(FVector2D(100.0, 10.0));
	// A stretch that fitted this wide image while keeping its aspect would leave it lower than the
	// area, so the full 50x50 shows that Fill reached the scale box.
	HostEngine::LayoutWidgetTree(Root, FVector2D(50.0, 50.0));
	EXPECT_EQ(Inner[0]->GetCachedGeometry().GetAbsoluteSize(), FVector2D(50.0, 50.0));
}
