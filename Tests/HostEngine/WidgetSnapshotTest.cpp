// Snapshots of laid-out widgets: a PNG of the asked size in which a known box shows its colour.
#include "EngineFixture.h"
#include "ImageTestPixels.h"

#include "Components/Border.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/TextBlock.h"
#include "HostEngineWidgetSnapshot.h"
#include "Misc/FileHelper.h"

namespace
{
	using FWidgetSnapshotTest = FEngineFixture;
}

// Paints a canvas with two boxes to a PNG, decodes that file again and compares single pixels, so
// layout, painting and encoding are tested together.
TEST_F(FWidgetSnapshotTest, ASnapshotHasItsSizeAndAKnownBoxItsColour)
{
	UCanvasPanel* Canvas = NewObject<UCanvasPanel>();
	UBorder* Box = NewObject<UBorder>();
	Box->SetBrushColor(FLinearColor::FromSRGBColor(FColor(200, 40, 20)));
	UTextBlock* Label = NewObject<UTextBlock>();
	Label->SetText(FText::FromString(TEXT("Unit 12")));
	Box->SetContent(Label);
	// Position and size put this box at x 40 to 160 and y 30 to 110. The sample at (155, 105) is
	// near its lower right corner, clear of the label.
	UCanvasPanelSlot* Slot = Canvas->AddChildToCanvas(Box);
	Slot->SetPosition(FVector2D(40, 30));
	Slot->SetSize(FVector2D(120, 80));
	// A rounded box painted after the first must not repaint it.
	UBorder* Rounded = NewObject<UBorder>();
	Rounded->SetBrush(FSlateRoundedBoxBrush(FLinearColor::White, 12.f));
	Rounded->SetBrushColor(FLinearColor::FromSRGBColor(FColor(115, 103, 240)));
	UCanvasPanelSlot* RoundedSlot = Canvas->AddChildToCanvas(Rounded);
	RoundedSlot->SetPosition(FVector2D(180, 30));
	RoundedSlot->SetSize(FVector2D(120, 60));

	const FString File = GetProjectDir() / TEXT("Saved/Snapshots/Panel.png");
	ASSERT_TRUE(HostEngine::PaintWidgetSnapshot(Canvas, FIntPoint(320, 200), File));

	TArray<uint8> Png;
	ASSERT_TRUE(FFileHelper::LoadFileToArray(Png, *File));
	TSharedPtr<IImageWrapper> Decoder = ImageTest::GetImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
	// The decoder has to be given the compressed bytes before it can report a size or pixels.
	ASSERT_TRUE(Decoder->SetCompressed(Png.GetData(), Png.Num()));
	EXPECT_EQ(Decoder->GetWidth(), 320);
	EXPECT_EQ(Decoder->GetHeight(), 200);
	TArray64<uint8> Bgra;
	ASSERT_TRUE(Decoder->GetRaw(ERGBFormat::BGRA, 8, Bgra));
	struct FCase
	{
		const TCHAR* Where;
		int32 X;
		int32 Y;
		TArray<uint8> Bgra;
	};
	// Channels are in BGRA order, so the colour (200, 40, 20) is expected as 20, 40, 200 with
	// alpha 255. The rounded box starts at (180, 30) with radius 12, so its corner arc is centred
	// on (192, 42); (181, 31) is about 15 units from there, outside the arc, and stays
	// transparent.
	const FCase Cases[] = {
		{TEXT("inside the first box, below its text"), 155, 105, {20, 40, 200, 255}},
		{TEXT("inside the rounded box"), 240, 60, {240, 103, 115, 255}},
		{TEXT("outside the rounded box's corner"), 181, 31, {0, 0, 0, 0}},
		{TEXT("outside every box"), 10, 10, {0, 0, 0, 0}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Where);
		EXPECT_EQ(ImageTest::PixelAt(Bgra, 320, Case.X, Case.Y), Case.Bgra);
	}
}

TEST_F(FWidgetSnapshotTest, ASnapshotThatCannotBeMadeFails)
{
	UBorder* Box = NewObject<UBorder>();
	// A width of 0 is refused even though the height is valid.
	EXPECT_FALSE(HostEngine::PaintWidgetSnapshot(Box, FIntPoint(0, 10), GetProjectDir() / TEXT("Saved/Empty.png")));
	EXPECT_FALSE(HostEngine::PaintWidgetSnapshot(nullptr, FIntPoint(10, 10), GetProjectDir() / TEXT("Saved/None.png")));
	// A plain file takes the name the folder would need, so the folder for inside.png cannot be
	// created and the call has to return false.
	ASSERT_TRUE(WriteProjectFile(TEXT("Saved/Blocker"), TEXT("a file, not a folder")));
	EXPECT_FALSE(HostEngine::PaintWidgetSnapshot(Box, FIntPoint(10, 10), GetProjectDir() / TEXT("Saved/Blocker/inside.png")))
		<< "a folder that cannot be made";
}
