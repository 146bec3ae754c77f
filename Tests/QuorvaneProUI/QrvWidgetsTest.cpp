// The styled text, editable text, font icon and border after synchronisation: what their Slate widgets show, how
// they follow contrast and hover, and how the border's box sizes it.
#include "QuorvaneProUITestFixture.h"

#include "Components/SizeBox.h"
#include "HostEngineSlate.h"
#include "HostEngineWidgetSnapshot.h"
#include "ImageTestPixels.h"
#include "Misc/FileHelper.h"
#include "Styling/QuorvaneStyleModels.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"
#include "Widgets/Input/SEditableText.h"
#include "Widgets/Layout/SBorder.h"
#include "Widgets/Layout/SBox.h"
#include "Widgets/QrvBorder.h"
#include "Widgets/QrvButton.h"
#include "Widgets/QrvEditableText.h"
#include "Widgets/QrvFontIcon.h"
#include "Widgets/QrvText.h"
#include "Widgets/Text/STextBlock.h"

namespace
{
	// Keeps the loaded style asset at hand, so that expected colours are read from it instead of
	// being repeated in the tests. Style is the object itself, not a copy: a test that edits it
	// changes what the widgets show.
	class FQrvWidgetsTest : public FQuorvaneProUIFixture
	{
	protected:
		void SetUp() override
		{
			FQuorvaneProUIFixture::SetUp();
			Style = LoadObject<UQuorvaneUIStyleConfiguration>(nullptr, DefaultStylePath);
			ASSERT_NE(Style, nullptr);
		}

		// For colours that have a regular and a contrast value; those with a single value are read
		// from ColorSimpleMap directly. FindChecked halts on an unknown Id, so a misspelt name
		// can't pass as a default colour.
		FLinearColor StyleColor(const TCHAR* Id, bool bContrast) const
		{
			const FColorKeyValues& Values = Style->ColorStyleMap.FindChecked(Id);
			return bContrast ? Values.ContrastColor : Values.RegularColor;
		}

		// Reads the colour from the Slate block, so a test sees what has reached the screen widget
		// and not merely what the UMG object stores.
		static FLinearColor Shown(const TSharedPtr<STextBlock>& Block) { return Block->GetColorAndOpacity().GetSpecifiedColor(); }

		UQuorvaneUIStyleConfiguration* Style = nullptr;
	};

	/** A fixed-size content for the border, so that its layout is known. */
	USizeBox* Block(float Width, float Height)
	{
		USizeBox* Box = NewObject<USizeBox>();
		Box->SetWidthOverride(Width);
		Box->SetHeightOverride(Height);
		return Box;
	}
}

TEST_F(FQrvWidgetsTest, ATextShowsItsColourHandlerAndFontSchemaAndFollowsContrast)
{
	UQrvText* Text = NewObject<UQrvText>();
	// Builds the Slate widget; GetSlateTextBlock has nothing to return before this.
	Text->TakeWidget();
	const TSharedPtr<STextBlock> Block = Text->GetSlateTextBlock();
	ASSERT_TRUE(Block.IsValid());
	EXPECT_EQ(Shown(Block), StyleColor(TEXT("Secondary"), true)) << "the default handler asks for the contrast colour";
	EXPECT_EQ(Block->GetFont(), UQuorvaneStyleModels::GetFontInfoFromFontSchema(TEXT("regular")));
	EXPECT_FLOAT_EQ(Block->GetFont().Size, 12.f);

	// The flag works against the handler's default: a text out of contrast shows ContrastColor,
	// and one in contrast shows RegularColor.
	Text->SetContrast(true);
	EXPECT_EQ(Shown(Block), StyleColor(TEXT("Secondary"), false));
	// Toggling sets the opposite of the handler's flag, so from a default text it always ends out of contrast.
	Text->ToggleContrast();
	EXPECT_EQ(Shown(Block), StyleColor(TEXT("Secondary"), true));
	Text->ToggleContrast();
	EXPECT_EQ(Shown(Block), StyleColor(TEXT("Secondary"), true));

	Text->SetFontStyleFromName(TEXT("h1-b"));
	EXPECT_FLOAT_EQ(Block->GetFont().Size, 48.f);
	EXPECT_EQ(Block->GetFont().TypefaceFontName, FName(TEXT("bold")));
	// A single-value colour with its own opacity: the expected result is the asset's colour with
	// its alpha replaced by 0.5.
	FQuorvaneColorHandler Danger(TEXT("Danger"), false);
	Danger.bOverrideOpacity = true;
	Danger.OpacityOverride = 0.5f;
	Text->SetColorByHandler(Danger);
	EXPECT_EQ(Shown(Block), Style->ColorSimpleMap.FindChecked(TEXT("Danger")).CopyWithNewOpacity(0.5f));

	// An edit of the style asset shows at the next synchronisation.
	Style->FontStyle.FontSizing.FindChecked(TEXT("h1-b")).FontSize = 60;
	Text->SynchronizeProperties();
	EXPECT_FLOAT_EQ(Block->GetFont().Size, 60.f);

	UseStyle(TEXT(""));
	// The Danger handler is still set, so its 0.5 opacity applies to the fallback Magenta as well.
	Text->UpdateStyle();
	EXPECT_EQ(Shown(Block), Magenta.CopyWithNewOpacity(0.5f));
	EXPECT_EQ(Block->GetFont(), FSlateFontInfo(nullptr, 18.f)) << "the font is set even without a font object";
}

TEST_F(FQrvWidgetsTest, TextsAndIconsFollowAButtonsSelectionThroughOneBindingEach)
{
	UQrvButton* Button = NewObject<UQrvButton>();
	UQrvText* Text = NewObject<UQrvText>();
	UQrvFontIcon* Icon = NewObject<UQrvFontIcon>();
	Icon->IconContrast.IconName = TEXT("check");
	Text->TakeWidget();
	Icon->TakeWidget();
	// Binding the same button twice must leave one binding for each widget; the RemoveAll counts
	// at the end of the test prove it.
	for (int32 Bind = 0; Bind < 2; ++Bind)
	{
		Text->BindOnButtonSelectionContras(Button);
		Icon->BindOnButtonSelectionContras(Button);
	}
	// A null button adds nothing and doesn't drop the existing binding: the broadcasts below still
	// reach the text.
	Text->BindOnButtonSelectionContras(nullptr);

	// Raised by hand, without a click. Selection puts both widgets in contrast: the text changes
	// colour, while the icon changes to the glyph named in IconContrast.
	Button->OnButtonSelectionChange.Broadcast(Button, true);
	EXPECT_EQ(Shown(Text->GetSlateTextBlock()), StyleColor(TEXT("Secondary"), false));
	EXPECT_EQ(Icon->GetText().ToString(), FString(TEXT("\u2713")));
	Button->OnButtonSelectionChange.Broadcast(Button, false);
	EXPECT_EQ(Shown(Text->GetSlateTextBlock()), StyleColor(TEXT("Secondary"), true));
	EXPECT_EQ(Icon->GetText().ToString(), FString(TEXT("\u261D")));
	// An icon told by no button keeps its state.
	Button->OnButtonSelectionChange.Broadcast(nullptr, true);
	EXPECT_EQ(Icon->GetText().ToString(), FString(TEXT("\u261D")));

	// RemoveAll returns how many bindings it removed, so it serves as the count here. It comes
	// last because it also disconnects the widget.
	EXPECT_EQ(Button->OnButtonSelectionChange.RemoveAll(Text), 1) << "a second bind of the same button adds nothing";
	EXPECT_EQ(Button->OnButtonSelectionChange.RemoveAll(Icon), 1);
}

TEST_F(FQrvWidgetsTest, AnEditableTextKeepsItsColourInItsTextStyleUntilItSynchronises)
{
	UQrvEditableText* Edit = NewObject<UQrvEditableText>();
	Edit->TakeWidget();
	const TSharedPtr<SEditableText> Slate = Edit->GetSlateEditableText();
	ASSERT_TRUE(Slate.IsValid());
	EXPECT_EQ(Slate->GetColorAndOpacity().GetSpecifiedColor(), StyleColor(TEXT("Secondary"), true));
	EXPECT_FLOAT_EQ(Slate->GetFont().Size, 12.f);

	FQuorvaneColorHandler Success(TEXT("Success"), false);
	// Unlike UQrvText, whose colour change shows at once, this only writes WidgetStyle. A caller
	// changing the colour of a live field must synchronise it afterwards.
	Edit->SetColorByHandler(Success);
	const FLinearColor Green = Style->ColorSimpleMap.FindChecked(TEXT("Success"));
	EXPECT_EQ(Edit->WidgetStyle.ColorAndOpacity, FSlateColor(Green)) << "stored in the text style at once";
	EXPECT_EQ(Slate->GetColorAndOpacity().GetSpecifiedColor(), StyleColor(TEXT("Secondary"), true)) << "Slate sees it at the next synchronisation";
	Edit->SynchronizeProperties();
	EXPECT_EQ(Slate->GetColorAndOpacity().GetSpecifiedColor(), Green);

	Edit->SetFontStyleFromName(TEXT("small-bold"));
	EXPECT_FLOAT_EQ(Slate->GetFont().Size, 10.f) << "the font goes through the font setter";
}

TEST_F(FQrvWidgetsTest, AFontIconShowsTheHoverThenTheContrastThenTheRegularIcon)
{
	UQrvFontIcon* Icon = NewObject<UQrvFontIcon>();
	// The icons differ in glyph, and the contrast one also in face and colour, so the checks can
	// tell which handler is in use. They are set before TakeWidget, so the first synchronisation
	// already knows them.
	Icon->IconContrast = FFontIconHandler(TEXT("FontAwesomeFree"), TEXT("Solid"), TEXT("check"));
	Icon->IconContrast.IconColor = FQuorvaneColorHandler(TEXT("Success"), false);
	Icon->IconHover = FFontIconHandler(TEXT("FontAwesomeFree"), TEXT("Regular"), TEXT("star"));
	Icon->TakeWidget();
	const TSharedPtr<STextBlock> Block = Icon->GetSlateTextBlock();
	ASSERT_TRUE(Block.IsValid());
	EXPECT_EQ(Block->GetJustification(), ETextJustify::Center);
	EXPECT_EQ(Block->GetText().ToString(), FString(TEXT("\u261D")));
	EXPECT_EQ(Block->GetFont().TypefaceFontName, FName(TEXT("Regular")));
	EXPECT_FLOAT_EQ(Block->GetFont().Size, 20.f);
	EXPECT_EQ(Shown(Block), StyleColor(TEXT("Primary"), false));

	struct FCase
	{
		bool bContrast;
		bool bHover;
		const TCHAR* Glyph;
	};
	// The rows walk through the four combinations from one live state to the next. With both flags
	// on, hover wins over contrast; with both off, the regular icon returns.
	const FCase Cases[] = {
		{true, false, TEXT("\u2713")},
		{true, true, TEXT("\u2605")},
		{false, true, TEXT("\u2605")},
		{false, false, TEXT("\u261D")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(*FString::Printf(TEXT("contrast %d hover %d"), Case.bContrast, Case.bHover));
		Icon->SetContrast(Case.bContrast);
		Icon->SetHover(Case.bHover);
		EXPECT_EQ(Block->GetText().ToString(), FString(Case.Glyph));
	}
	Icon->SetContrast(true);
	EXPECT_EQ(Block->GetFont().TypefaceFontName, FName(TEXT("Solid")));
	EXPECT_EQ(Shown(Block), Style->ColorSimpleMap.FindChecked(TEXT("Success"))) << "contrast is another icon with its own colour";
	Icon->ToggleContras();
	EXPECT_EQ(Block->GetText().ToString(), FString(TEXT("\u261D")));

	// SetIconByName only stores the name. The SetIconSize call after it synchronises the widget,
	// which brings out the new glyph together with the size.
	Icon->SetIconByName(TEXT("house"));
	EXPECT_EQ(Block->GetText().ToString(), FString(TEXT("\u261D"))) << "shown at the next synchronisation";
	Icon->SetIconSize(40);
	EXPECT_EQ(Block->GetText().ToString(), FString(TEXT("\u2302")));
	EXPECT_FLOAT_EQ(Block->GetFont().Size, 40.f);

	// A name without a row in the icon table doesn't leave the previous glyph standing: the block
	// shows the lookup's message text, and does so at once.
	FFontIconHandler Missing(TEXT("FontAwesomeFree"), TEXT("Regular"), TEXT("rocket"));
	Icon->SetIconByHandler(Missing);
	EXPECT_EQ(Block->GetText().ToString(), FString(TEXT("NO ROW FOUND UNICODE")));
}

TEST_F(FQrvWidgetsTest, ADefaultBorderIsARoundedSecondaryBackgroundInABoxOfItsOwn)
{
	UQrvBorder* Border = NewObject<UQrvBorder>();
	Border->SetContent(Block(30, 20));
	const TSharedRef<SWidget> Outer = Border->TakeWidget();
	const TSharedPtr<SBorder> Slate = Border->GetSlateBorder();
	ASSERT_TRUE(Slate.IsValid());
	ASSERT_EQ(Outer->GetType(), FName(TEXT("SBox"))) << "the box, not the border, is the widget's outermost Slate widget";
	const TSharedRef<SBox> Box = StaticCastSharedRef<SBox>(Outer);
	// The border's Slate widget is the direct child of the box. Sizes are therefore set on the
	// box, and brush and colour on the border inside it.
	EXPECT_EQ(&Box->GetContent().Get(), static_cast<SWidget*>(Slate.Get()));
	// Unset is not the same as zero: an unset override lets the content or the area decide,
	// whereas a zero would collapse the box.
	EXPECT_FALSE(Box->GetWidthOverride().IsSet());
	EXPECT_FALSE(Box->GetHeightOverride().IsSet());
	EXPECT_FALSE(Box->GetMinAspectRatio().IsSet());

	const FSlateBrush* Brush = Slate->GetBorderImage();
	ASSERT_NE(Brush, nullptr);
	EXPECT_EQ(Brush->DrawAs, ESlateBrushDrawType::RoundedBox);
	EXPECT_EQ(Brush->OutlineSettings.CornerRadii, FVector4(5, 5, 5, 5));
	EXPECT_EQ(Brush->OutlineSettings.RoundingType, ESlateBrushRoundingType::FixedRadius);
	EXPECT_EQ(Slate->GetBorderBackgroundColor().GetSpecifiedColor(), StyleColor(TEXT("Secondary"), false));

	HostEngine::LayoutWidgetTree(Outer, FVector2D(400, 300), 1.f);
	EXPECT_EQ(Slate->GetCachedGeometry().GetLocalSize(), FVector2D(400, 300)) << "no size constraint: it fills its area";

	// Recoloured at once, and released with its box.
	FQuorvaneColorHandler Custom;
	// In custom mode the handler's own colour is shown and no style colour is looked up.
	Custom.ColorMode = EColorHandlerMode::ECHM_ColorCustom;
	Custom.ColorCustom = FLinearColor(0.f, 0.5f, 0.f, 1.f);
	Border->SetColorByHandler(Custom);
	EXPECT_EQ(Slate->GetBorderBackgroundColor().GetSpecifiedColor(), FLinearColor(0.f, 0.5f, 0.f, 1.f));
	// The test still holds the old box, so it can check that the later UpdateStyle doesn't write
	// the 50 x 50 override into it. UpdateStyle must also cope with having no Slate widgets.
	Border->ReleaseSlateResources(true);
	Border->SizeOverride.SizeOverride = FVector2D(50, 50);
	Border->UpdateStyle();
	EXPECT_FALSE(Box->GetWidthOverride().IsSet()) << "a released border no longer reaches its old box";
}

TEST_F(FQrvWidgetsTest, ABordersSizeOverrideAndCornersReachItsSlateWidgets)
{
	// A zero in Size means no override on that axis. In the first case the height is therefore the
	// content's 20 plus 4 of padding, 24; in the last, the area's height of 100 limits the box,
	// and ratio 2 makes it 200 wide.
	struct FCase
	{
		const TCHAR* Label;
		FVector2D Size;
		bool bRatio;
		FVector2D Area;
		FVector2D BorderSize;
	};
	// The content is 30 x 20 and the border's padding (4, 2) adds 8 x 4.
	const FCase Cases[] = {
		{TEXT("width fixed, height from the content"), FVector2D(200, 0), false, FVector2D(400, 300), FVector2D(200, 24)},
		{TEXT("both fixed"), FVector2D(120, 60), false, FVector2D(400, 300), FVector2D(120, 60)},
		{TEXT("aspect ratio 2 in a wide area"), FVector2D(0, 0), true, FVector2D(400, 100), FVector2D(200, 100)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Label);
		UQrvBorder* Border = NewObject<UQrvBorder>();
		Border->SetContent(Block(30, 20));
		Border->SizeOverride.SizeOverride = Case.Size;
		Border->SizeOverride.bUseAspectRatio = Case.bRatio;
		Border->SizeOverride.AspectRatio = 2.f;
		// With uniform corners off, the four radii are taken one by one. Both fields are set
		// before TakeWidget, so the first brush already has them.
		Border->CornerStyle.bUseUniformCorner = false;
		Border->CornerStyle.CornerRadius = FVector4(0, 10, 0, 10);
		// Placed at the top left, so that the box's desired size decides.
		const TSharedRef<SWidget> Root = Case.bRatio ? Border->TakeWidget()
			: StaticCastSharedRef<SWidget>(SNew(SBox).HAlign(HAlign_Left).VAlign(VAlign_Top)[Border->TakeWidget()]);
		HostEngine::LayoutWidgetTree(Root, Case.Area, 1.f);
		EXPECT_EQ(Border->GetSlateBorder()->GetCachedGeometry().GetLocalSize(), Case.BorderSize);
		EXPECT_EQ(Border->GetSlateBorder()->GetBorderImage()->OutlineSettings.CornerRadii, FVector4(0, 10, 0, 10));
	}
}

TEST_F(FQrvWidgetsTest, ASnapshotOfAStyledBorderShowsTheStylesColour)
{
	UQrvBorder* Border = NewObject<UQrvBorder>();
	// Set while no Slate widget exists yet; the handler is stored and takes effect when the
	// snapshot builds one.
	Border->SetColorByHandler(FQuorvaneColorHandler(TEXT("Success"), false));
	const FString File = GetProjectDir() / TEXT("Saved/Snapshots/Border.png");
	ASSERT_TRUE(HostEngine::PaintWidgetSnapshot(Border, FIntPoint(80, 40), File));

	int32 Width = 0;
	const TArray64<uint8> Bgra = ImageTest::ReadPngPixels(File, Width);
	// 80 x 40 pixels of 4 bytes make 12800. A shorter buffer has to stop the test before the
	// pixels below are indexed.
	ASSERT_EQ(Bgra.Num(), 80 * 40 * 4);
	EXPECT_EQ(Width, 80);
	// #28C76F, as the style asset gives it.
	EXPECT_EQ(ImageTest::PixelAt(Bgra, Width, 40, 20), (TArray<uint8>{0x6F, 0xC7, 0x28, 0xFF}));
	EXPECT_EQ(ImageTest::PixelAt(Bgra, Width, 0, 0)[3], 0) << "the rounded corner leaves the very corner empty";
}

TEST_F(FQrvWidgetsTest, ACornerEditOnALiveBorderShowsAtTheNextPaint)
{
	UQrvBorder* Border = NewObject<UQrvBorder>();
	const TSharedRef<SWidget> Slate = Border->TakeWidget();
	const FString File = GetProjectDir() / TEXT("Saved/Snapshots/Corners.png");
	// Each call paints the same live Slate widget again and overwrites the same file, so the
	// second result reflects changes made since the first. The alpha of pixel (0, 0) tells whether
	// the corner is filled.
	const auto CornerAlpha = [&Slate, &File]()
	{
		int32 Width = 0;
		const TArray64<uint8> Bgra = HostEngine::PaintSlateSnapshot(Slate, FIntPoint(80, 40), File) ? ImageTest::ReadPngPixels(File, Width) : TArray64<uint8>();
		return static_cast<int32>(ImageTest::PixelAt(Bgra, Width, 0, 0)[3]);
	};
	EXPECT_EQ(CornerAlpha(), 0) << "rounded";

	// Square corners through the style, without a synchronisation: the Slate border paints the widget's own brush.
	Border->CornerStyle.CornerRadius = FVector4(0, 0, 0, 0);
	Border->CornerStyle.bUseUniformCorner = false;
	// Carries the edited corner fields into the brush that the live Slate border already uses.
	// Alpha at the corner goes from 0 to 255 without the widget being rebuilt.
	Border->UpdateStyle();
	EXPECT_EQ(CornerAlpha(), 255) << "square";
}
