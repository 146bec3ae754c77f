// The style records: how a colour handler resolves, font schemas, corners and size overrides written into Slate
// brushes and boxes, and the style helpers for the engine's own widgets.
#include "QuorvaneProUITestFixture.h"

#include "Components/Border.h"
#include "Components/Button.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Engine/Font.h"
#include "Styling/QuorvaneStyleModels.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"
#include "Styling/SlateTypes.h"
#include "Widgets/Layout/SBox.h"

namespace
{
	// Fixture that keeps the loaded default style at hand, so that expected colours and fonts are
	// mostly read from the asset instead of being repeated as literals. The records under test do
	// their own lookup, and Style supplies the other side of the comparison. UseStyle changes what
	// the records find but not this pointer, so Style still shows the default asset after a test
	// has switched styles.
	class FQuorvaneStyleRecordsTest : public FQuorvaneProUIFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProUIFixture::SetUp();
			Style = LoadObject<UQuorvaneUIStyleConfiguration>(nullptr, DefaultStylePath);
			// A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use Style
			// without a null check of their own.
			ASSERT_NE(Style, nullptr);
		}

		// Works only for IDs in ColorStyleMap, because FindChecked asserts on a missing key.
		// Simple colours such as "Success" have no contrast pair and are read from ColorSimpleMap
		// directly.
		FLinearColor StyleColor(const TCHAR* Id, bool bContrast) const
		{
			const FColorKeyValues& Values = Style->ColorStyleMap.FindChecked(Id);
			return bContrast ? Values.ContrastColor : Values.RegularColor;
		}

		// Borrowed from LoadObject; the fixture never frees it.
		UQuorvaneUIStyleConfiguration* Style = nullptr;
	};

	// Builds a handler whose custom colour is filled in for every mode, so a handler that used it
	// in the wrong mode would return (0.2, 0.4, 0.6) and fail the comparison. An unset Opacity
	// leaves the override off, while 0 is a real override that makes the colour fully transparent.
	FQuorvaneColorHandler Handler(EColorHandlerMode Mode, const TCHAR* Id, bool bContrast, TOptional<float> Opacity = {})
	{
		FQuorvaneColorHandler Result(Id, bContrast);
		Result.ColorMode = Mode;
		Result.ColorCustom = FLinearColor(0.2f, 0.4f, 0.6f, 1.f);
		Result.bOverrideOpacity = Opacity.IsSet();
		Result.OpacityOverride = Opacity.Get(1.f);
		return Result;
	}
}

// Only the custom mode changes the result. In the simple, style and disabled modes the ID is
// looked up among the styles, then among the simple colours, and otherwise gives the fallback.
// GetContrastColor returns the other half of a style pair: for "Primary" with contrast on,
// GetColor gives ContrastColor and GetContrastColor gives RegularColor.
TEST_F(FQuorvaneStyleRecordsTest, AColourHandlerResolvesByLookupOrderNotByMode)
{
	// Has to stay equal to the ColorCustom that Handler sets.
	const FLinearColor Custom(0.2f, 0.4f, 0.6f, 1.f);
	const FLinearColor Success = Style->ColorSimpleMap.FindChecked(TEXT("Success"));
	struct FCase
	{
		const TCHAR* Label;
		FQuorvaneColorHandler Handler;
		FLinearColor Color;
		FLinearColor Contrast;
	};
	// The opacity override is applied last and replaces the alpha of whatever was found, the
	// fallback included: "Nowhere" with 0 gives Magenta with alpha 0. Colours without a contrast
	// half expect the same value in both columns.
	const FCase Cases[] = {
		{TEXT("style"), Handler(EColorHandlerMode::ECHM_ColorStyle, TEXT("Primary"), false), StyleColor(TEXT("Primary"), false), StyleColor(TEXT("Primary"), true)},
		{TEXT("style in contrast"), Handler(EColorHandlerMode::ECHM_ColorStyle, TEXT("Primary"), true), StyleColor(TEXT("Primary"), true), StyleColor(TEXT("Primary"), false)},
		{TEXT("simple mode naming a style"), Handler(EColorHandlerMode::ECHM_ColorSimple, TEXT("Secondary"), false), StyleColor(TEXT("Secondary"), false), StyleColor(TEXT("Secondary"), true)},
		{TEXT("disabled mode naming a style"), Handler(EColorHandlerMode::ECHM_Disable, TEXT("Secondary"), true), StyleColor(TEXT("Secondary"), true), StyleColor(TEXT("Secondary"), false)},
		{TEXT("simple colour ignores contrast"), Handler(EColorHandlerMode::ECHM_ColorSimple, TEXT("Success"), true), Success, Success},
		{TEXT("unknown ID"), Handler(EColorHandlerMode::ECHM_ColorStyle, TEXT("Nowhere"), false), Magenta, Magenta},
		{TEXT("custom"), Handler(EColorHandlerMode::ECHM_ColorCustom, TEXT("Primary"), true), Custom, Custom},
		{TEXT("custom with opacity"), Handler(EColorHandlerMode::ECHM_ColorCustom, TEXT("Primary"), false, 0.25f), Custom.CopyWithNewOpacity(0.25f), Custom.CopyWithNewOpacity(0.25f)},
		{TEXT("style with opacity"), Handler(EColorHandlerMode::ECHM_ColorStyle, TEXT("Primary"), false, 0.5f), StyleColor(TEXT("Primary"), false).CopyWithNewOpacity(0.5f),
			StyleColor(TEXT("Primary"), true).CopyWithNewOpacity(0.5f)},
		{TEXT("fallback with opacity"), Handler(EColorHandlerMode::ECHM_ColorSimple, TEXT("Nowhere"), false, 0.f), Magenta.CopyWithNewOpacity(0.f), Magenta.CopyWithNewOpacity(0.f)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		EXPECT_EQ(Case.Handler.GetColor(), Case.Color);
		EXPECT_EQ(Case.Handler.GetContrastColor(), Case.Contrast);
		EXPECT_EQ(Case.Handler.GetColorSlate(), FSlateColor(Case.Color));
		// A Slate colour that follows the widget's foreground also stores a colour value, so the
		// kind is checked before the value.
		EXPECT_TRUE(Case.Handler.GetContrastColorSlate().IsColorSpecified());
		EXPECT_EQ(Case.Handler.GetContrastColorSlate().GetSpecifiedColor(), Case.Contrast);
	}
	// The default text handler is expected to have contrast on, hence the true in the comparison.
	const FQuorvaneColorHandler Text = FQuorvaneColorHandler::TextColorHandler();
	EXPECT_EQ(Text.GetColor(), StyleColor(TEXT("Secondary"), true)) << "texts show Secondary's contrast colour by default";
}

// A schema picks size and typeface, and the family comes from the style. The "-b" ending selects
// bold: "h2-b" gives 26 points in bold.
TEST_F(FQuorvaneStyleRecordsTest, FontSchemasGiveTheStylesFontAtTheirSizeAndTypeface)
{
	const UObject* Font = Style->FontStyle.Font;
	ASSERT_NE(Font, nullptr);
	EXPECT_TRUE(Font->IsA<UFont>());
	struct FCase
	{
		const TCHAR* Schema;
		float Size;
		const TCHAR* Typeface;
	};
	// "H4" shows that schema names ignore case. Its size of 18 is also the size of an unknown
	// schema such as "h6", so the typeface "regular" is what proves that it was matched.
	const FCase Cases[] = {
		{TEXT("h1"), 48.f, TEXT("regular")},
		{TEXT("h2-b"), 26.f, TEXT("bold")},
		{TEXT("h5-b"), 16.f, TEXT("bold")},
		{TEXT("regular"), 12.f, TEXT("regular")},
		{TEXT("extra-small-b"), 8.f, TEXT("bold")},
		{TEXT("H4"), 18.f, TEXT("regular")},
		{TEXT("h6"), 18.f, TEXT("")},
		{TEXT(""), 18.f, TEXT("")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Schema);
		const FSlateFontInfo Info = UQuorvaneStyleModels::GetFontInfoFromFontSchema(Case.Schema);
		EXPECT_EQ(Info.FontObject, Font) << "an unknown schema keeps the style's family";
		EXPECT_FLOAT_EQ(Info.Size, Case.Size);
		EXPECT_EQ(Info.TypefaceFontName, FName(Case.Typeface));
		EXPECT_EQ(Info.OutlineSettings, FFontOutlineSettings());
	}
	// Comes after the loop because the cases need the default style. From here on even a known
	// schema gets no font, and "h1" gives 18 points instead of 48.
	UseStyle(TEXT(""));
	const FSlateFontInfo Unstyled = UQuorvaneStyleModels::GetFontInfoFromFontSchema(TEXT("h1"));
	EXPECT_EQ(Unstyled.FontObject, nullptr);
	EXPECT_FLOAT_EQ(Unstyled.Size, 18.f);
	EXPECT_TRUE(Unstyled.TypefaceFontName.IsNone());
}

// An axis counts as set only when its value is above zero, and the other axis is cleared. A size
// of (-5, 80) leaves the width free and fixes the height at 80. With the override switched off
// both axes are cleared, even though the size holds 120 by 80.
TEST_F(FQuorvaneStyleRecordsTest, ASizeOverrideFixesOnlyTheAxesItSetsOnSlateBoxesAndSizeBoxes)
{
	struct FCase
	{
		const TCHAR* Label;
		bool bUseOverride;
		FVector2D Size;
		float Width; // -1: unspecified
		float Height;
	};
	const FCase Cases[] = {
		{TEXT("default"), true, FVector2D(0, 0), -1.f, -1.f},
		{TEXT("width only"), true, FVector2D(120, 0), 120.f, -1.f},
		{TEXT("height only"), true, FVector2D(-5, 80), -1.f, 80.f},
		{TEXT("both"), true, FVector2D(120.5, 80), 120.5f, 80.f},
		{TEXT("override off"), false, FVector2D(120, 80), -1.f, -1.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		FQuorvaneSizeOverride Override;
		Override.bUseOverride = Case.bUseOverride;
		Override.SizeOverride = Case.Size;

		// Boxes that had overrides before, so that leaving an axis free is seen to clear it.
		const TSharedRef<SBox> Box = SNew(SBox).WidthOverride(10.f).HeightOverride(10.f);
		Override.SetBoxOverride(Box);
		// The value is read only when it is set. Using -1 for a free axis cannot clash with a real
		// result, since negative sizes are never applied.
		EXPECT_EQ(Box->GetWidthOverride().IsSet() ? Box->GetWidthOverride().Get() : -1.f, Case.Width);
		EXPECT_EQ(Box->GetHeightOverride().IsSet() ? Box->GetHeightOverride().Get() : -1.f, Case.Height);
		EXPECT_FALSE(Box->GetMinAspectRatio().IsSet());

		USizeBox* SizeBox = NewObject<USizeBox>();
		SizeBox->SetWidthOverride(10.f);
		SizeBox->SetHeightOverride(10.f);
		Override.SetSizeBoxOverride(SizeBox);
		// A size box keeps a flag beside each value, and the value means nothing while the flag is
		// off, so the flag decides what is compared.
		EXPECT_EQ(SizeBox->bOverride_WidthOverride ? SizeBox->WidthOverride : -1.f, Case.Width);
		EXPECT_EQ(SizeBox->bOverride_HeightOverride ? SizeBox->HeightOverride : -1.f, Case.Height);
	}
	// Both setters must accept null; the test passes here as long as the calls return.
	FQuorvaneSizeOverride Override;
	Override.SetBoxOverride(nullptr);
	Override.SetSizeBoxOverride(nullptr);
}

// The ratio is written as both minimum and maximum, which pins the box to it: 2 means twice as
// wide as high. Applying the record again with the ratio off leaves the earlier values in place,
// so code that switches a ratio off needs a new SBox.
TEST_F(FQuorvaneStyleRecordsTest, AnAspectRatioHoldsTheBoxAndStaysUntilTheBoxIsRebuilt)
{
	FQuorvaneSizeOverride Override;
	Override.bUseAspectRatio = true;
	Override.AspectRatio = 2.f;
	const TSharedRef<SBox> Box = SNew(SBox);
	Override.SetBoxOverride(Box);
	EXPECT_EQ(Box->GetMinAspectRatio(), FOptionalSize(2.f));
	EXPECT_EQ(Box->GetMaxAspectRatio(), FOptionalSize(2.f));
	Override.bUseAspectRatio = false;
	Override.SetBoxOverride(Box);
	EXPECT_EQ(Box->GetMinAspectRatio(), FOptionalSize(2.f)) << "turning the ratio off does not clear it";

	USizeBox* SizeBox = NewObject<USizeBox>();
	// Switched on again, because with the ratio off the check below would hold without proving
	// anything.
	Override.bUseAspectRatio = true;
	Override.SetSizeBoxOverride(SizeBox);
	EXPECT_FALSE(SizeBox->bOverride_MinAspectRatio) << "a size box takes no aspect ratio";
}

// Applying corners changes the draw type, the radii and the rounding type, and nothing else that
// is checked here. The same corners then go to all four state brushes of a button style.
TEST_F(FQuorvaneStyleRecordsTest, ACornerStyleRoundsTheBrushAndLeavesTheRestOfIt)
{
	// The tint, outline and image size differ from those of a default brush, so a helper that
	// built a new brush instead of changing the given one would be caught.
	FSlateBrush Original;
	Original.DrawAs = ESlateBrushDrawType::Image;
	Original.TintColor = FSlateColor(FLinearColor::Red);
	Original.OutlineSettings.Color = FSlateColor(FLinearColor::Green);
	Original.OutlineSettings.Width = 2.f;
	Original.ImageSize = FVector2D(7, 9);
	struct FCase
	{
		const TCHAR* Label;
		bool bUniform;
		ESlateBrushRoundingType::Type Rounding;
		FVector4 Radii;
	};
	// The record always holds both 8 as uniform radius and (0, 10, 0, 10) per corner, and bUniform
	// decides which is written. The pill case still writes its radii, although Slate takes the
	// radius from the height for that rounding type.
	const FCase Cases[] = {
		{TEXT("uniform"), true, ESlateBrushRoundingType::FixedRadius, FVector4(8, 8, 8, 8)},
		{TEXT("two corners"), false, ESlateBrushRoundingType::FixedRadius, FVector4(0, 10, 0, 10)},
		{TEXT("pill"), true, ESlateBrushRoundingType::HalfHeightRadius, FVector4(8, 8, 8, 8)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		FQuorvaneCornerStyle Corners;
		Corners.bUseUniformCorner = Case.bUniform;
		Corners.UniformCorner = 8.f;
		Corners.CornerRadius = FVector4(0, 10, 0, 10);
		Corners.RoundingType = Case.Rounding;
		// A new copy for each case, so that no case passes on values left by the one before.
		FSlateBrush Brush = Original;
		Corners.SetCornerBrush(Brush);
		EXPECT_EQ(Brush.DrawAs, ESlateBrushDrawType::RoundedBox);
		EXPECT_EQ(Brush.OutlineSettings.CornerRadii, Case.Radii);
		EXPECT_EQ(Brush.OutlineSettings.RoundingType, Case.Rounding);
		EXPECT_EQ(Brush.TintColor, Original.TintColor);
		EXPECT_EQ(Brush.OutlineSettings.Color, Original.OutlineSettings.Color);
		EXPECT_EQ(Brush.OutlineSettings.Width, Original.OutlineSettings.Width);
		EXPECT_EQ(Brush.ImageSize, Original.ImageSize);

		FButtonStyle Button;
		Corners.SetCornerBrushButton(Button);
		for (const FSlateBrush* State : {&Button.Normal, &Button.Hovered, &Button.Pressed, &Button.Disabled})
		{
			EXPECT_EQ(State->DrawAs, ESlateBrushDrawType::RoundedBox);
			EXPECT_EQ(State->OutlineSettings.CornerRadii, Case.Radii);
		}
		// Relies on a default button style having different tints for normal and pressed.
		EXPECT_NE(Button.Normal.TintColor, Button.Pressed.TintColor) << "each state keeps its own colour";
	}
}

// Border and button helpers build the same brush from one border style, and the text helper takes
// colour and font from a text style. The checks that need the default style come first, since the
// style is dropped near the end and not restored.
TEST_F(FQuorvaneStyleRecordsTest, StyleHelpersGiveEngineWidgetsTheStylesBrushColourAndFont)
{
	FQuorvaneBorderStyle BorderStyle;
	BorderStyle.ColorStyle = FQuorvaneColorHandler(TEXT("Primary"), true);
	BorderStyle.ColorStyle.bOverrideOpacity = true;
	// Differs from the border style's Opacity on purpose, so the result tells which was used:
	// alpha must be 0.75, not 0.1.
	BorderStyle.ColorStyle.OpacityOverride = 0.1f;
	BorderStyle.Opacity = 0.75f;
	// With uniform corners off, the 3 must not appear. The four corner values all differ, so
	// swapped corners would show.
	BorderStyle.bUniformCorner = false;
	BorderStyle.UniformBorder = 3.f;
	BorderStyle.CornerBorder = FVector4(1, 2, 3, 4);
	BorderStyle.RoundType = ESlateBrushRoundingType::HalfHeightRadius;
	const FLinearColor Expected = StyleColor(TEXT("Primary"), true).CopyWithNewOpacity(0.75f);

	UBorder* Border = NewObject<UBorder>();
	UQuorvaneStyleModels::SetQuorvaneBorderStyle(Border, BorderStyle);
	EXPECT_EQ(Border->Background.TintColor, FSlateColor(Expected)) << "the style's opacity, not the handler's";
	EXPECT_EQ(Border->Background.DrawAs, ESlateBrushDrawType::RoundedBox);
	EXPECT_EQ(Border->Background.OutlineSettings.CornerRadii, FVector4(1, 2, 3, 4));
	EXPECT_EQ(Border->Background.OutlineSettings.RoundingType, ESlateBrushRoundingType::HalfHeightRadius);

	UButton* Button = NewObject<UButton>();
	UQuorvaneStyleModels::SetQuorvaneButtonStyle(Button, BorderStyle);
	const FButtonStyle& ButtonStyle = Button->GetStyle();
	// The three states are compared with Normal, and Normal with the border's brush, which covers
	// all four. A button styled this way has the same brush when hovered, pressed or disabled.
	for (const FSlateBrush* State : {&ButtonStyle.Hovered, &ButtonStyle.Pressed, &ButtonStyle.Disabled})
	{
		EXPECT_EQ(*State, ButtonStyle.Normal);
	}
	EXPECT_EQ(ButtonStyle.Normal, Border->Background);
	for (const FSlateColor* Foreground : {&ButtonStyle.NormalForeground, &ButtonStyle.HoveredForeground, &ButtonStyle.PressedForeground, &ButtonStyle.DisabledForeground})
	{
		EXPECT_EQ(*Foreground, FSlateColor(Expected));
	}

	UTextBlock* Text = NewObject<UTextBlock>();
	// The font a new text block starts with, taken before any styling and compared later with a
	// block styled without a style asset.
	const FSlateFontInfo Before = Text->Font;
	FQuorvaneTextStyle TextStyle;
	// "Danger" is a simple colour, so its expected value comes from ColorSimpleMap. Text has no
	// separate opacity here, so the handler's 0.5 does apply, unlike for borders.
	TextStyle.ColorStyle = FQuorvaneColorHandler(TEXT("Danger"), false);
	TextStyle.ColorStyle.bOverrideOpacity = true;
	TextStyle.ColorStyle.OpacityOverride = 0.5f;
	TextStyle.FontSchema = TEXT("h3-b");
	UQuorvaneStyleModels::SetQuorvaneTextStyle(Text, TextStyle);
	EXPECT_EQ(Text->ColorAndOpacity, FSlateColor(Style->ColorSimpleMap.FindChecked(TEXT("Danger")).CopyWithNewOpacity(0.5f)));
	EXPECT_EQ(Text->Font, UQuorvaneStyleModels::GetFontInfoFromFontSchema(TEXT("h3-b")));

	// Without a font in the style the text block keeps its own.
	UseStyle(TEXT(""));
	// Needs a new block, as the first one already carries the "h3-b" font.
	UTextBlock* Plain = NewObject<UTextBlock>();
	UQuorvaneStyleModels::SetQuorvaneTextStyle(Plain, TextStyle);
	EXPECT_EQ(Plain->Font, Before);
	// The colour is written even when the font is not: "Danger" is no longer found, so the
	// fallback appears with the handler's alpha of 0.5.
	EXPECT_EQ(Plain->ColorAndOpacity, FSlateColor(Magenta.CopyWithNewOpacity(0.5f)));

	// Each helper must return without doing anything when the widget is null.
	UQuorvaneStyleModels::SetQuorvaneBorderStyle(nullptr, BorderStyle);
	UQuorvaneStyleModels::SetQuorvaneButtonStyle(nullptr, BorderStyle);
	UQuorvaneStyleModels::SetQuorvaneTextStyle(nullptr, TextStyle);
}

// Uses TEST without the fixture, so no engine is started and the records have no subsystem to ask.
// They must still return usable values instead of failing.
TEST(QuorvaneStyleRecordsWithoutEngine, RecordsResolveToTheFallbackAndThe18PointFont)
{
	// Stops the test at once if a subsystem exists, since the fallbacks expected below would then
	// not apply.
	ASSERT_EQ(UQuorvaneUISubsystem::Get(), nullptr);
	EXPECT_EQ(FQuorvaneColorHandler(TEXT("Primary"), false).GetColor(), Magenta);
	FQuorvaneColorHandler Faded(TEXT("Primary"), true);
	Faded.bOverrideOpacity = true;
	Faded.OpacityOverride = 0.4f;
	EXPECT_EQ(Faded.GetContrastColor(), Magenta.CopyWithNewOpacity(0.4f));
	// The default style gives "regular" 12 points, so 18 shows that no style was consulted.
	const FSlateFontInfo Font = UQuorvaneStyleModels::GetFontInfoFromFontSchema(TEXT("regular"));
	EXPECT_EQ(Font.FontObject, nullptr);
	EXPECT_FLOAT_EQ(Font.Size, 18.f);
}
