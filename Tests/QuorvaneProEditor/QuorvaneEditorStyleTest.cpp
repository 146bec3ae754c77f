// The editor style set: its keys, brush sizes and image files, and its life from start-up to shut-down.
#include "Misc/Paths.h"
#include "Textures/SlateIcon.h"
#include "QuorvaneEditorStyle.h"
#include "QuorvaneProEditorTestFixture.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"

namespace
{
	using FQuorvaneEditorStyleTest = FQuorvaneProEditorFixture;

	// The cast is unchecked: it holds only while the object behind Get() really is an
	// FSlateStyleSet, whose key list and content root the tests need.
	const FSlateStyleSet& GetStyleSet() { return static_cast<const FSlateStyleSet&>(FQuorvaneEditorStyle::Get()); }
}

TEST_F(FQuorvaneEditorStyleTest, EveryKeyHasItsSizeAndItsImageInThePluginsResources)
{
	const FSlateStyleSet& Style = GetStyleSet();
	EXPECT_EQ(Style.GetStyleSetName(), FName(TEXT("QuorvaneEditorStyle")));
	EXPECT_EQ(Style.GetContentRootDir(), GetPluginDir() / TEXT("Resources"));
	const TArray<FName> Keys = Style.GetBrushKeys();
	// The exact count makes a key added to or dropped from the set fail here; the loop alone would
	// accept whatever keys it is given.
	EXPECT_EQ(Keys.Num(), 34);
	for (const FName& Key : Keys)
	{
		const FString KeyString = Key.ToString();
		SCOPED_TRACE(*KeyString);
		const FSlateBrush* Brush = Style.GetBrush(Key);
		const FString File = Brush->GetResourceName().ToString();
		EXPECT_TRUE(FPaths::FileExists(File)) << *File;
		EXPECT_TRUE(File.StartsWith(GetPluginDir() / TEXT("Resources/")));
		// A double slash appears when a root and a relative path both bring a separator. Such a
		// path can still open on disk, so FileExists alone would not show it.
		EXPECT_FALSE(File.Contains(TEXT("//")));
		EXPECT_TRUE(File.EndsWith(TEXT(".png")));
		if (KeyString.StartsWith(TEXT("ClassIcon.")))
		{
			EXPECT_EQ(Brush->GetImageSize(), FVector2D(16.0, 16.0));
		}
		else if (KeyString.StartsWith(TEXT("ClassThumbnail.")))
		{
			EXPECT_EQ(Brush->GetImageSize(), FVector2D(40.0, 40.0));
		}
	}
	struct FCase
	{
		const TCHAR* Key;
		const TCHAR* File;
		FVector2D Size;
	};
	// These keys are spelled out because the key does not give the file name: MinimapFloorAnchor
	// draws Class_MinimapCapture.png and QrvISPActionBase draws Class_QuorvaneObject.png.
	const FCase Cases[] = {
		{TEXT("Quorvane.Editor.LogoGrey"), TEXT("Resources/Qrv_Grey_128x.png"), FVector2D(20.0, 20.0)},
		{TEXT("Quorvane.Editor.Banner"), TEXT("Resources/Qrv_Banner_small.png"), FVector2D(421.0, 75.0)},
		{TEXT("ClassThumbnail.MinimapFloorAnchor"), TEXT("Resources/ClassIcons/Class_MinimapCapture.png"), FVector2D(40.0, 40.0)},
		{TEXT("ClassThumbnail.QrvISPActionBase"), TEXT("Resources/ClassIcons/Class_QuorvaneObject.png"), FVector2D(40.0, 40.0)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Key);
		const FSlateBrush* Brush = Style.GetBrush(Case.Key);
		EXPECT_EQ(Brush->GetResourceName().ToString(), GetPluginDir() / Case.File);
		EXPECT_EQ(Brush->GetImageSize(), Case.Size);
	}
}

TEST_F(FQuorvaneEditorStyleTest, InitialiseTwiceKeepsTheSetAndShutDownRemovesIt)
{
	// The address is kept before the second Initialize, so that a set built anew can be told from
	// the one already there.
	const ISlateStyle* First = &FQuorvaneEditorStyle::Get();
	FQuorvaneEditorStyle::Initialize();
	EXPECT_EQ(&FQuorvaneEditorStyle::Get(), First);
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("QuorvaneEditorStyle")), First);

	FQuorvaneEditorStyle::Shutdown();
	EXPECT_FALSE(FQuorvaneEditorStyle::IsInitialized());
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("QuorvaneEditorStyle")), nullptr);
	// An icon looks its set up by name when asked, so with the set unregistered it falls back to
	// the default brush. The name itself must stay available without the set, as the next check
	// shows.
	EXPECT_EQ(FSlateIcon(FQuorvaneEditorStyle::GetStyleSetName(), TEXT("Quorvane.Editor.LogoGrey")).GetIcon(), ISlateStyle::GetDefaultBrush());
	EXPECT_EQ(FQuorvaneEditorStyle::GetStyleSetName(), FName(TEXT("QuorvaneEditorStyle")));

	FQuorvaneEditorStyle::Initialize();
	EXPECT_TRUE(FQuorvaneEditorStyle::IsInitialized());
	EXPECT_NE(FSlateIcon(FQuorvaneEditorStyle::GetStyleSetName(), TEXT("Quorvane.Editor.LogoGrey")).GetIcon(), ISlateStyle::GetDefaultBrush());
}
