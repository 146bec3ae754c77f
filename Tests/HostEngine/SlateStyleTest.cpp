// Style sets, their registry, image brushes, icons and the application style.
#include "Brushes/SlateImageBrush.h"
#include "EditorFixture.h"
#include "Styling/AppStyle.h"
#include "Styling/SlateStyle.h"
#include "Styling/SlateStyleRegistry.h"
#include "Textures/SlateIcon.h"

#include <gtest/gtest.h>

TEST(SlateStyle, ImagePathsJoinTheContentRootWithOneSeparator)
{
	struct FCase
	{
		const TCHAR* Root;
		const TCHAR* Relative;
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{TEXT("/p/Resources"), TEXT("Logo"), TEXT("/p/Resources/Logo.png")},
		{TEXT("/p/Resources"), TEXT("/ClassIcons/Icon"), TEXT("/p/Resources/ClassIcons/Icon.png")},
		{TEXT("/p/Resources/"), TEXT("/ClassIcons/Icon"), TEXT("/p/Resources/ClassIcons/Icon.png")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Relative);
		FSlateStyleSet Style(TEXT("TestStyle"));
		Style.SetContentRoot(Case.Root);
		EXPECT_EQ(Style.RootToContentDir(Case.Relative, TEXT(".png")), FString(Case.Expected));
	}
}

TEST(SlateStyle, ABrushIsFoundByKeyAndAMissingKeyGivesTheDefaultBrush)
{
	FSlateStyleSet Style(TEXT("TestStyle"));
	Style.Set(TEXT("Test.Logo"), new FSlateImageBrush(TEXT("/r/Logo.png"), FVector2D(20.0, 20.0)));
	const FSlateBrush* Brush = Style.GetBrush(TEXT("Test.Logo"));
	EXPECT_EQ(Brush->GetResourceName(), FName(TEXT("/r/Logo.png")));
	EXPECT_EQ(Brush->GetImageSize(), FVector2D(20.0, 20.0));
	EXPECT_EQ(Brush->DrawAs, ESlateBrushDrawType::Image);
	EXPECT_EQ(Brush->Tiling, ESlateBrushTileType::NoTile);
	EXPECT_EQ(Brush->ImageType, ESlateBrushImageType::FullColor);
	EXPECT_EQ(Brush->GetTint(), FLinearColor(1.f, 1.f, 1.f, 1.f));
	EXPECT_EQ(Style.GetBrush(TEXT("Test"), ".Logo"), Brush);
	EXPECT_EQ(Style.GetBrush(TEXT("Test.Missing")), ISlateStyle::GetDefaultBrush());
	EXPECT_EQ(Style.GetOptionalBrush(TEXT("Test.Missing"), nullptr, nullptr), nullptr);
	// Replacing a brush keeps one key.
	Style.Set(TEXT("Test.Logo"), new FSlateImageBrush(TEXT("/r/Other.png"), FVector2D(16.0, 16.0)));
	EXPECT_EQ(Style.NumBrushes(), 1);
}

TEST(SlateStyle, IconsResolveThroughTheRegistryWhileTheirSetIsRegistered)
{
	FSlateStyleSet Style(TEXT("IconTestStyle"));
	Style.Set(TEXT("Icon"), new FSlateImageBrush(TEXT("Icon.png"), FVector2D(16.0, 16.0)));
	const FSlateIcon Icon(TEXT("IconTestStyle"), TEXT("Icon"));
	EXPECT_EQ(Icon.GetIcon(), ISlateStyle::GetDefaultBrush());
	ASSERT_TRUE(FSlateStyleRegistry::RegisterSlateStyle(Style));
	EXPECT_EQ(Icon.GetIcon(), Style.GetBrush(TEXT("Icon")));
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("IconTestStyle")), &Style);
	EXPECT_TRUE(FSlateStyleRegistry::UnRegisterSlateStyle(Style));
	EXPECT_FALSE(FSlateStyleRegistry::UnRegisterSlateStyle(Style));
	EXPECT_EQ(Icon.GetIcon(), ISlateStyle::GetDefaultBrush());
}

using FEditorAppStyleTest = FEditorFixture;

TEST_F(FEditorAppStyleTest, TheEditorMakesItsStyleTheApplicationStyleUntilItExits)
{
	EXPECT_EQ(FAppStyle::GetAppStyleSetName(), FName(TEXT("EditorStyle")));
	for (const TCHAR* Key : {TEXT("MainFrame.OpenProject"), TEXT("ShowFlagsMenu.SubMenu.Developer"), TEXT("Icons.Settings")})
	{
		SCOPED_TRACE(Key);
		EXPECT_NE(FAppStyle::GetBrush(Key), ISlateStyle::GetDefaultBrush());
	}
	Engine.Exit();
	EXPECT_EQ(FAppStyle::GetAppStyleSetName(), FName(TEXT("CoreStyle")));
	EXPECT_EQ(FSlateStyleRegistry::FindSlateStyle(TEXT("EditorStyle")), nullptr);
}
