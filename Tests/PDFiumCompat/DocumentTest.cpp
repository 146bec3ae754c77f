/*
 * Checks how documents and pages open, report their size and close through the PDFium C API,
 * including damaged input, bad indices and null handles. Calls go through the function table Lib,
 * on files that suite setup or the test itself wrote into Folder. The suite shares one library
 * instance, so its initialised state carries from test to test: NullHandlesAreHarmless ends with
 * DestroyLibrary, and the last test initialises again before suite teardown.
 */
#include "PdfiumTestFixture.h"

#include <climits>

using namespace PdfiumCompatTest;

namespace
{
	// Adds nothing to the fixture but gives these tests their own suite, so googletest runs the
	// inherited suite setup and teardown once around them.
	class PdfiumDocument : public FPdfiumTest
	{
	};
}

TEST_F(PdfiumDocument, ReportsPageCountAndDisplayedSizesInPoints)
{
	struct FCase
	{
		std::string Path;
		int PageCount;
		int Index;
		double Width;
		double Height;
	};
	// The two pages have swapped sizes, so loading the wrong index fails the size checks.
	const FCase Cases[] = {
		{TwoPagePath(), 2, 0, 200, 100},
		{TwoPagePath(), 2, 1, 100, 200},
		// /Rotate 90 turns the displayed page, as PDFium reports it.
		{RotatedPath(), 1, 0, 100, 200},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Path + " page " + std::to_string(Case.Index));
		// Declared before Page so that the page is closed first: locals are destroyed in reverse
		// order.
		const FDocumentPtr Document = LoadDocument(Case.Path);
		ASSERT_TRUE(Document);
		EXPECT_EQ(Lib->GetLastError(), unsigned(FPDF_ERR_SUCCESS));
		EXPECT_EQ(Lib->GetPageCount(Document.get()), Case.PageCount);
		const FPagePtr Page = LoadPage(Document, Case.Index);
		ASSERT_TRUE(Page);
		EXPECT_DOUBLE_EQ(Lib->GetPageWidth(Page.get()), Case.Width);
		EXPECT_DOUBLE_EQ(Lib->GetPageHeight(Page.get()), Case.Height);
	}
}

TEST_F(PdfiumDocument, UnreadableOrBrokenFilesGiveNullAndTheirError)
{
	const std::string Valid = BuildPdf({{200, 100, "1 0 0 rg 20 20 160 60 re f", 0}});
	ASSERT_TRUE(WriteFile(Folder + "/empty.pdf", ""));
	ASSERT_TRUE(WriteFile(Folder + "/garbage.pdf", std::string(4096, '\x9c')));
	// Nine bytes are exactly "%PDF-1.4" and its newline: a correct header with no objects, xref
	// table or trailer behind it.
	ASSERT_TRUE(WriteFile(Folder + "/header-only.pdf", Valid.substr(0, 9)));
	struct FCase
	{
		std::string Path;
		unsigned long Error;
	};
	// A path that cannot be read as a file, here a missing one or a directory, is a file error; a
	// readable file that is no PDF is a format error.
	const FCase Cases[] = {
		{Folder + "/missing.pdf", FPDF_ERR_FILE},
		{Folder, FPDF_ERR_FILE},
		{Folder + "/empty.pdf", FPDF_ERR_FORMAT},
		{Folder + "/garbage.pdf", FPDF_ERR_FORMAT},
		{Folder + "/header-only.pdf", FPDF_ERR_FORMAT},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Path);
		EXPECT_EQ(Lib->LoadDocument(Case.Path.c_str(), nullptr), nullptr);
		EXPECT_EQ(Lib->GetLastError(), Case.Error);
	}
	EXPECT_EQ(Lib->LoadDocument(nullptr, nullptr), nullptr);
	EXPECT_EQ(Lib->GetLastError(), unsigned(FPDF_ERR_FILE));
}

// Truncated and bit-flipped copies either fail to load or load and render; none may crash.
TEST_F(PdfiumDocument, DamagedFilesNeverCrash)
{
	const std::string Valid = BuildPdf({MakeMixedPage(300, 200, 1), {100, 200, "0 0 1 rg 0 150 50 50 re f", 0}});
	std::vector<std::string> Variants;
	// The step is more than 1/23 of the size, so there are at most 23 lengths, starting with the
	// empty file; the + 1 keeps the step above zero. With 4600 bytes it is 201, giving 0, 201, up
	// to 4422.
	for (size_t Length = 0; Length < Valid.size(); Length += Valid.size() / 23 + 1)
	{
		Variants.push_back(Valid.substr(0, Length));
	}
	// Offset 7 is the 4 in "%PDF-1.4", so the first flip damages the version.
	for (size_t Offset = 7; Offset < Valid.size(); Offset += Valid.size() / 41 + 1)
	{
		std::string Flipped = Valid;
		// XOR with a non-zero value changes the byte every time; '4' (0x34) becomes 'n' (0x6E).
		Flipped[Offset] = char(Flipped[Offset] ^ 0x5A);
		Variants.push_back(Flipped);
	}
	const std::string Path = Folder + "/damaged.pdf";
	const FBitmapPtr Bitmap = MakeBitmap(64, 48, White);
	for (size_t Index = 0; Index < Variants.size(); ++Index)
	{
		SCOPED_TRACE(Index);
		// The same path is rewritten each round; the previous document was closed when its round
		// ended.
		ASSERT_TRUE(WriteFile(Path, Variants[Index]));
		const FDocumentPtr Document = LoadDocument(Path);
		if (!Document)
		{
			EXPECT_NE(Lib->GetLastError(), unsigned(FPDF_ERR_SUCCESS));
			continue;
		}
		for (int PageIndex = 0; PageIndex < Lib->GetPageCount(Document.get()); ++PageIndex)
		{
			// A damaged file may count pages that cannot be loaded; those are skipped, not failed.
			if (const FPagePtr Page = LoadPage(Document, PageIndex))
			{
				Lib->RenderPageBitmap(Bitmap.get(), Page.get(), 0, 0, 64, 48, 0, 0);
			}
		}
	}
}

TEST_F(PdfiumDocument, PagesOutOfRangeGiveNull)
{
	const FDocumentPtr Document = LoadDocument(TwoPagePath());
	ASSERT_TRUE(Document);
	// Valid indices are 0 and 1, so -1 and 2 sit just outside the range.
	for (const int Index : {-1, 2, INT_MAX, INT_MIN})
	{
		SCOPED_TRACE(Index);
		EXPECT_EQ(Lib->LoadPage(Document.get(), Index), nullptr);
	}
}

TEST_F(PdfiumDocument, NullHandlesAreHarmless)
{
	EXPECT_EQ(Lib->GetPageCount(nullptr), 0);
	EXPECT_EQ(Lib->LoadPage(nullptr, 0), nullptr);
	EXPECT_EQ(Lib->GetPageWidth(nullptr), 0.0);
	EXPECT_EQ(Lib->GetPageHeight(nullptr), 0.0);
	Lib->ClosePage(nullptr);
	Lib->CloseDocument(nullptr);
	Lib->InitLibraryWithConfig(nullptr);
	Lib->DestroyLibrary();
}

// Callers release handles in any order; a page kept after its document must still render.
TEST_F(PdfiumDocument, PageOutlivesItsDocument)
{
	FDocumentPtr Document = LoadDocument(TwoPagePath());
	ASSERT_TRUE(Document);
	const FPagePtr Page = LoadPage(Document, 0);
	ASSERT_TRUE(Page);
	// Closes the document while Page is still open.
	Document.reset();
	const FBitmapPtr Bitmap = MakeBitmap(200, 100, Green);
	Lib->RenderPageBitmap(Bitmap.get(), Page.get(), 0, 0, 200, 100, 0, 0);
	EXPECT_EQ(Hex(Pixel(Bitmap, 100, 50)), Hex(Red));
}

// Handles may outlive FPDF_DestroyLibrary, and a document may be opened without initialising first.
TEST_F(PdfiumDocument, DocumentsWorkAcrossLibraryShutdown)
{
	FDocumentPtr Document = LoadDocument(TwoPagePath());
	ASSERT_TRUE(Document);
	Lib->DestroyLibrary();
	const FBitmapPtr Bitmap = MakeBitmap(200, 100, Green);
	{
		const FPagePtr Page = LoadPage(Document, 0);
		ASSERT_TRUE(Page);
		Document.reset();
		Lib->RenderPageBitmap(Bitmap.get(), Page.get(), 0, 0, 200, 100, 0, 0);
		EXPECT_EQ(Hex(Pixel(Bitmap, 100, 50)), Hex(Red));
	}
	{
		const FDocumentPtr Uninitialised = LoadDocument(TwoPagePath());
		ASSERT_TRUE(Uninitialised);
		const FPagePtr Page = LoadPage(Uninitialised, 1);
		ASSERT_TRUE(Page);
		Lib->RenderPageBitmap(Bitmap.get(), Page.get(), 0, 0, 100, 200, 0, 0);
		// This pixel lay outside the red rectangle drawn above, so it was still green; blue can
		// only come from this render.
		EXPECT_EQ(Hex(Pixel(Bitmap, 10, 10)), Hex(Blue));
	}
	// Leaves the library initialised, as suite setup did, for the DestroyLibrary call in teardown.
	FPDF_LIBRARY_CONFIG Config = {};
	Config.version = 2;
	Lib->InitLibraryWithConfig(&Config);
}
