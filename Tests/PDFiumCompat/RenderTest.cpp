/*
 * Renders small known pages into bitmaps and checks single pixels against colours worked out by
 * hand, then compares whole pages with pdftoppm's images. SetUp opens both pages of the two-page
 * document afresh for each test, and MakeBitmap fills the background with a known colour, so a
 * probe tells drawn pixels from untouched ones. Probes count y downwards from the top of the
 * bitmap, while page content is written in PDF space, where y grows upwards.
 */
#include "PdfiumTestFixture.h"
#include "Pdftoppm.h"

#include <png.h>

#include <climits>
#include <cstdlib>
#include <vector>

using namespace PdfiumCompatTest;

namespace
{
	class PdfiumRender : public FPdfiumTest
	{
	protected:
		void SetUp() override
		{
			Document = LoadDocument(TwoPagePath());
			// A fatal failure in SetUp makes googletest skip the test body, so the tests can use
			// Document and Pages without checking them.
			ASSERT_TRUE(Document);
			Pages[0] = LoadPage(Document, 0);
			Pages[1] = LoadPage(Document, 1);
			ASSERT_TRUE(Pages[0] && Pages[1]);
		}

		void ExpectProbes(const FBitmapPtr& Bitmap, std::initializer_list<FProbe> Probes)
		{
			for (const FProbe& Probe : Probes)
			{
				EXPECT_EQ(Hex(Pixel(Bitmap, Probe.X, Probe.Y)), Hex(Probe.Colour)) << "at " << Probe.X << ", " << Probe.Y;
			}
		}

		// Declared before Pages, so the pages are closed before their document.
		FDocumentPtr Document;
		FPagePtr Pages[2];
	};
}

// The page box fills size_x x size_y whatever the aspect; probes sit on both sides of each edge.
TEST_F(PdfiumRender, ScalesThePageBoxToTheRequestedSize)
{
	struct FCase
	{
		int Page;
		int Width;
		int Height;
		std::vector<FProbe> Probes;
	};
	// Page 0's red rectangle covers 20 to 180 by 20 to 80 points. At 400 x 200 this doubles to 40
	// to 360 by 40 to 160, so 359, 159 is the last red pixel. At 100 x 100 only x is halved,
	// giving 10 to 90 by 20 to 80.
	const FCase Cases[] = {
		{0, 200, 100, {{100, 50, Red}, {20, 20, Red}, {179, 79, Red}, {19, 50, White}, {180, 50, White}, {100, 19, White}, {100, 80, White}, {0, 0, White}}},
		{0, 400, 200, {{40, 40, Red}, {359, 159, Red}, {39, 100, White}, {200, 160, White}}},
		{0, 100, 50, {{50, 25, Red}, {10, 10, Red}, {9, 25, White}, {50, 40, White}}},
		{0, 100, 100, {{10, 20, Red}, {89, 79, Red}, {9, 50, White}, {50, 80, White}}},
		{1, 100, 200, {{0, 0, Blue}, {49, 49, Blue}, {50, 10, White}, {10, 50, White}, {99, 199, White}}},
		{1, 50, 100, {{24, 24, Blue}, {25, 10, White}, {10, 25, White}}},
	};
	for (const FCase& Case : Cases)
	{
		// Pixel reads all four bytes, so the fourth byte is expected to be 0xFF in the bitmap
		// without alpha too.
		for (const bool bAlpha : {true, false})
		{
			SCOPED_TRACE(testing::Message() << "page " << Case.Page << " at " << Case.Width << " x " << Case.Height << (bAlpha ? " BGRA" : " BGRx"));
			const FBitmapPtr Bitmap = MakeBitmap(Case.Width, Case.Height, White, bAlpha);
			Lib->RenderPageBitmap(Bitmap.get(), Pages[Case.Page].get(), 0, 0, Case.Width, Case.Height, 0, 0);
			for (const FProbe& Probe : Case.Probes)
			{
				EXPECT_EQ(Hex(Pixel(Bitmap, Probe.X, Probe.Y)), Hex(Probe.Colour)) << "at " << Probe.X << ", " << Probe.Y;
			}
		}
	}
}

// PDFium paints no paper: the page's content lands on the caller's pixels, which show wherever the page has none.
TEST_F(PdfiumRender, DrawsTheContentOverTheCallersPixels)
{
	const FDocumentPtr Translucent = LoadDocument(TranslucentPath());
	ASSERT_TRUE(Translucent);
	const FPagePtr HalfRed = LoadPage(Translucent, 0);
	ASSERT_TRUE(HalfRed);
	struct FCase
	{
		const char* Name;
		bool bHalfRed;
		bool bAlpha;
		uint32_t Fill;
		FProbe Probe;
	};
	// Half opacity becomes alpha 0x80, so red adds 128 and the background keeps 127 of 255. Over
	// white that gives FF, 7F, 7F; over green it gives 80, 7F, 00.
	const FCase Cases[] = {
		{"opaque red over green", false, false, Green, {100, 50, Red}},
		{"no content over green", false, false, Green, {5, 5, Green}},
		{"no content over transparency", false, true, 0x00000000, {5, 5, 0x00000000}},
		{"opaque red over transparency", false, true, 0x00000000, {100, 50, Red}},
		{"half red over white", true, false, White, {50, 50, 0xFFFF7F7F}},
		{"half red over green", true, true, Green, {50, 50, 0xFF807F00}},
		// Non-premultiplied, as PDFium's BGRA: the colour stays red, the alpha says how much.
		{"half red over transparency", true, true, 0x00000000, {50, 50, 0x80FF0000}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FBitmapPtr Bitmap = MakeBitmap(200, 100, Case.Fill, Case.bAlpha);
		if (Case.bHalfRed)
		{
			// This page is 100 points square, so it fills only the left half of the bitmap, where
			// its probe lies.
			Lib->RenderPageBitmap(Bitmap.get(), HalfRed.get(), 0, 0, 100, 100, 0, 0);
		}
		else
		{
			Lib->RenderPageBitmap(Bitmap.get(), Pages[0].get(), 0, 0, 200, 100, 0, 0);
		}
		EXPECT_EQ(Hex(Pixel(Bitmap, Case.Probe.X, Case.Probe.Y)), Hex(Case.Probe.Colour));
	}
}

// The red rectangle spans pixels [20, 180) x [20, 80) of the page drawn at 200 x 100.
TEST_F(PdfiumRender, OffsetsPlaceThePageAndLeaveTheRestOfTheBitmap)
{
	{
		SCOPED_TRACE("inside a larger bitmap");
		const FBitmapPtr Bitmap = MakeBitmap(300, 200, Green);
		// The offset moves the rectangle to 50 + 20 = 70 up to 230 across and 60 + 20 = 80 up to
		// 140 down.
		Lib->RenderPageBitmap(Bitmap.get(), Pages[0].get(), 50, 60, 200, 100, 0, 0);
		ExpectProbes(Bitmap, {{69, 100, Green}, {70, 100, Red}, {229, 139, Red}, {230, 100, Green}, {150, 79, Green}, {150, 80, Red}, {150, 140, Green}});
	}
	{
		SCOPED_TRACE("bottom-right quarter of a page twice the bitmap's size");
		const FBitmapPtr Bitmap = MakeBitmap(200, 100, Green);
		// At 400 x 200 the rectangle covers 40 to 360 by 40 to 160; the offset leaves its right
		// and bottom edges at 160 and 60 in the bitmap.
		Lib->RenderPageBitmap(Bitmap.get(), Pages[0].get(), -200, -100, 400, 200, 0, 0);
		ExpectProbes(Bitmap, {{0, 0, Red}, {159, 59, Red}, {160, 30, Green}, {30, 60, Green}, {199, 99, Green}});
	}
	{
		SCOPED_TRACE("running past the right edge");
		const FBitmapPtr Bitmap = MakeBitmap(200, 100, Green);
		// The red starts at 150 + 20 = 170 and is cut off by the bitmap's edge at 200.
		Lib->RenderPageBitmap(Bitmap.get(), Pages[0].get(), 150, 0, 200, 100, 0, 0);
		ExpectProbes(Bitmap, {{100, 50, Green}, {169, 50, Green}, {170, 50, Red}, {199, 50, Red}});
	}
}

// As in PDFium, annotations are drawn only when asked for.
TEST_F(PdfiumRender, AnnotationsOnlyWithTheAnnotFlag)
{
	const FDocumentPtr Annotated = LoadDocument(AnnotatedPath());
	ASSERT_TRUE(Annotated);
	const FPagePtr Page = LoadPage(Annotated, 0);
	ASSERT_TRUE(Page);
	for (const int Flags : {0, FPDF_ANNOT})
	{
		SCOPED_TRACE(Flags);
		const FBitmapPtr Bitmap = MakeBitmap(200, 100, White);
		Lib->RenderPageBitmap(Bitmap.get(), Page.get(), 0, 0, 200, 100, 0, Flags);
		// The annotation covers the top-left 20 x 20 pixels, where the page itself draws nothing;
		// the red probe shows that the page content is drawn with either flag value.
		ExpectProbes(Bitmap, {{10, 10, Flags != 0 ? Cyan : White}, {100, 50, Red}});
	}
}

// PDFium's rotate counts quarter turns clockwise, on top of the page's own /Rotate.
TEST_F(PdfiumRender, RotationTurnsClockwise)
{
	struct FCase
	{
		int Rotate;
		int Width;
		int Height;
		FProbe Corner;
	};
	// The blue square starts at the top left and moves to the top right, bottom right and bottom
	// left. Odd turns swap width and height. Turns count modulo 4, so -1 matches 3 and 5 matches
	// 1.
	const FCase Cases[] = {
		{0, 100, 200, {10, 10, Blue}},
		{1, 200, 100, {189, 10, Blue}},
		{2, 100, 200, {89, 189, Blue}},
		{3, 200, 100, {10, 89, Blue}},
		{-1, 200, 100, {10, 89, Blue}},
		{5, 200, 100, {189, 10, Blue}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Rotate);
		const FBitmapPtr Bitmap = MakeBitmap(Case.Width, Case.Height, White);
		Lib->RenderPageBitmap(Bitmap.get(), Pages[1].get(), 0, 0, Case.Width, Case.Height, Case.Rotate, 0);
		EXPECT_EQ(Hex(Pixel(Bitmap, Case.Corner.X, Case.Corner.Y)), Hex(Blue));
		EXPECT_EQ(Hex(Pixel(Bitmap, Case.Width / 2, Case.Height / 2)), Hex(White));
	}

	const FDocumentPtr Rotated = LoadDocument(RotatedPath());
	ASSERT_TRUE(Rotated);
	const FPagePtr Page = LoadPage(Rotated, 0);
	ASSERT_TRUE(Page);
	const FBitmapPtr Bitmap = MakeBitmap(100, 200, White);
	// The rotate argument is 0, so the turn comes from the page's /Rotate 90 alone: the square
	// drawn at the bottom left appears at the top left.
	Lib->RenderPageBitmap(Bitmap.get(), Page.get(), 0, 0, 100, 200, 0, 0);
	ExpectProbes(Bitmap, {{10, 10, Red}, {10, 189, White}, {89, 10, White}});
}

TEST_F(PdfiumRender, ColourFlagsChangeThePixels)
{
	struct FCase
	{
		int Flags;
		uint32_t Expected;
	};
	// The grey value is 76.5 cut to 76, or 0x4C. Its three channels are equal, so reversing the
	// byte order does not change it.
	const FCase Cases[] = {
		{0, Red},
		// R, G, B, A in memory, read here as B, G, R, A.
		{FPDF_REVERSE_BYTE_ORDER, Blue},
		// PDFium's luminance of pure red: 255 * 30 / 100.
		{FPDF_GRAYSCALE, 0xFF4C4C4C},
		{FPDF_GRAYSCALE | FPDF_REVERSE_BYTE_ORDER, 0xFF4C4C4C},
		{FPDF_LCD_TEXT | FPDF_RENDER_NO_SMOOTHTEXT | FPDF_RENDER_NO_SMOOTHPATH | FPDF_PRINTING, Red},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Flags);
		const FBitmapPtr Bitmap = MakeBitmap(200, 100, White);
		Lib->RenderPageBitmap(Bitmap.get(), Pages[0].get(), 0, 0, 200, 100, 0, Case.Flags);
		EXPECT_EQ(Hex(Pixel(Bitmap, 100, 50)), Hex(Case.Expected));
		// No content lies here, and white reads the same in either byte order and in grey, so a
		// change would mean the flag had altered the caller's background.
		EXPECT_EQ(Hex(Pixel(Bitmap, 5, 5)), Hex(White));
	}
}

TEST_F(PdfiumRender, EmptyOrOutOfReachRequestsLeaveTheBitmap)
{
	struct FCase
	{
		int StartX;
		int StartY;
		int SizeX;
		int SizeY;
	};
	// The first row has zero or negative sizes. The second places the page exactly against each
	// side of the bitmap without overlap: -200 plus a width of 200 ends at 0. The third includes a
	// start and size whose sum does not fit an int. The last width is one more than the size
	// DeepZoomRendersOnlyTheVisibleTile uses.
	const FCase Cases[] = {
		{0, 0, 0, 100}, {0, 0, 200, 0}, {0, 0, -200, 100}, {0, 0, 200, INT_MIN},
		{200, 0, 200, 100}, {0, 100, 200, 100}, {-200, 0, 200, 100}, {0, -100, 200, 100},
		{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, INT_MAX, INT_MAX},
		{0, 0, (1 << 24) + 1, 100},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.StartX << ", " << Case.StartY << ", " << Case.SizeX << " x " << Case.SizeY);
		const FBitmapPtr Bitmap = MakeBitmap(200, 100, Green);
		Lib->RenderPageBitmap(Bitmap.get(), Pages[0].get(), Case.StartX, Case.StartY, Case.SizeX, Case.SizeY, 0, 0);
		ExpectProbes(Bitmap, {{0, 0, Green}, {100, 50, Green}, {199, 99, Green}});
	}
	const FBitmapPtr Bitmap = MakeBitmap(200, 100, Green);
	// A missing bitmap or page must make the call do nothing; the green pixel below confirms it
	// for the missing page.
	Lib->RenderPageBitmap(nullptr, Pages[0].get(), 0, 0, 200, 100, 0, 0);
	Lib->RenderPageBitmap(Bitmap.get(), nullptr, 0, 0, 200, 100, 0, 0);
	EXPECT_EQ(Hex(Pixel(Bitmap, 100, 50)), Hex(Green));
}

// Only the visible tile is rendered, so the largest zoom costs no more than its tile.
TEST_F(PdfiumRender, DeepZoomRendersOnlyTheVisibleTile)
{
	// About 16.7 million pixels a side. The whole page would need 2^48 pixels, far more than
	// memory holds, so this passes only if the work is limited to the bitmap. The 64 pixels span
	// less than 0.001 point, so all of them lie inside the red rectangle.
	constexpr int Size = 1 << 24;
	const FBitmapPtr Bitmap = MakeBitmap(64, 64, Green);
	// The page's centre, (100, 50) points, sits at the bitmap's top-left corner.
	Lib->RenderPageBitmap(Bitmap.get(), Pages[0].get(), -Size / 2, -Size / 2, Size, Size, 0, 0);
	ExpectProbes(Bitmap, {{0, 0, Red}, {63, 63, Red}});
}

namespace
{
	// Four bytes a pixel in the order B, G, R, A, with no padding between rows.
	struct FImage
	{
		int Width = 0;
		int Height = 0;
		std::vector<uint8_t> Bgra;
	};

	bool ReadPng(const std::string& Path, FImage& Image)
	{
		png_image Png = {};
		Png.version = PNG_IMAGE_VERSION;
		if (!png_image_begin_read_from_file(&Png, Path.c_str()))
		{
			return false;
		}
		// Must be set between the two read calls: PNG_IMAGE_SIZE depends on it, and libpng
		// converts whatever the file holds to this layout.
		Png.format = PNG_FORMAT_BGRA;
		Image.Width = int(Png.width);
		Image.Height = int(Png.height);
		Image.Bgra.resize(PNG_IMAGE_SIZE(Png));
		// A row stride of 0 tells libpng that the rows are packed without gaps.
		return png_image_finish_read(&Png, nullptr, Image.Bgra.data(), 0, nullptr) != 0;
	}
}

// The same page through this library and through pdftoppm, at a resolution that is not 72 dpi.
TEST_F(PdfiumRender, MatchesPdftoppmAtTheSameResolution)
{
	if (!HasPdftoppm())
	{
		GTEST_SKIP() << "pdftoppm is not installed";
	}
	// Two pixels a point, so a 200 x 100 point page becomes 400 x 200 pixels.
	constexpr int Dpi = 144;
	struct FCase
	{
		std::string Path;
		int Index;
	};
	const FCase Cases[] = {{TwoPagePath(), 0}, {TwoPagePath(), 1}, {MixedPath(), 0}, {RotatedPath(), 0}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Path + " page " + std::to_string(Case.Index));
		const std::string Prefix = Folder + "/reference";
		// pdftoppm counts pages from 1, the library from 0.
		const std::string PageNumber = std::to_string(Case.Index + 1);
		// With -singlefile the output is Prefix plus ".png" with no page number, so each case
		// overwrites the image of the one before.
		ASSERT_TRUE(RunPdftoppm({"-r", std::to_string(Dpi), "-f", PageNumber, "-l", PageNumber, "-singlefile", "-png", Case.Path, Prefix}));
		FImage Reference;
		ASSERT_TRUE(ReadPng(Prefix + ".png", Reference));

		const FDocumentPtr Document = LoadDocument(Case.Path);
		ASSERT_TRUE(Document);
		const FPagePtr Page = LoadPage(Document, Case.Index);
		ASSERT_TRUE(Page);
		// Adding 0.5 before the cut to int rounds to the nearest pixel; the size must equal the
		// reference's exactly, or the byte comparison below would not line up.
		const int Width = int(Lib->GetPageWidth(Page.get()) * Dpi / 72.0 + 0.5);
		const int Height = int(Lib->GetPageHeight(Page.get()) * Dpi / 72.0 + 0.5);
		ASSERT_EQ(Width, Reference.Width);
		ASSERT_EQ(Height, Reference.Height);
		// The library paints no paper, so white stands in for the paper in pdftoppm's image.
		const FBitmapPtr Bitmap = MakeBitmap(Width, Height, White);
		Lib->RenderPageBitmap(Bitmap.get(), Page.get(), 0, 0, Width, Height, 0, 0);

		const uint8_t* Rendered = static_cast<const uint8_t*>(Lib->BitmapGetBuffer(Bitmap.get()));
		int MaxDifference = 0;
		int64_t Differing = 0;
		// One index walks both buffers, which relies on the bitmap's rows being Width * 4 bytes
		// long, like those of the reference.
		for (size_t Index = 0; Index < Reference.Bgra.size(); ++Index)
		{
			const int Difference = std::abs(int(Rendered[Index]) - int(Reference.Bgra[Index]));
			MaxDifference = std::max(MaxDifference, Difference);
			// Counts bytes, not pixels, and ignores differences of up to 8. A 400 x 200 page has
			// 320000 bytes, so at most 320 may differ by more.
			Differing += Difference > 8 ? 1 : 0;
		}
		// Anti-aliased edges may round differently; anything more than a few stray samples is a real fault.
		EXPECT_LE(Differing, int64_t(Reference.Bgra.size() / 1000)) << "largest difference " << MaxDifference;
	}
}
