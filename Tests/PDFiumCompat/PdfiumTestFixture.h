#pragma once

// What the suites share: the library opened once per process as the SDK opens it, a temporary folder
// holding the fixture documents, and handles that close themselves.

#include "PdfWriter.h"
#include "PdfiumLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace PdfiumCompatTest
{
	class FPdfiumTest : public ::testing::Test
	{
	public:
		static constexpr uint32_t White = 0xFFFFFFFF;
		static constexpr uint32_t Red = 0xFFFF0000;
		static constexpr uint32_t Blue = 0xFF0000FF;
		static constexpr uint32_t Green = 0xFF00FF00;
		static constexpr uint32_t Cyan = 0xFF00FFFF;

	protected:
		static void SetUpTestSuite()
		{
			static FPdfiumLibrary Library;
			if (Library.Handle == nullptr)
			{
				ASSERT_TRUE(Library.Load(PDFIUM_LIBRARY_PATH)) << Library.Error;
			}
			Lib = &Library;
			FPDF_LIBRARY_CONFIG Config = {};
			Config.version = 2;
			Lib->InitLibraryWithConfig(&Config);

			char Template[] = "/tmp/PdfiumCompatTest.XXXXXX";
			ASSERT_NE(mkdtemp(Template), nullptr);
			Folder = Template;
			// Page 1: a red rectangle inset 20 points on white; page 2: a blue 50-point square in the top-left corner.
			ASSERT_TRUE(WriteFile(TwoPagePath(), BuildPdf({{200, 100, "1 0 0 rg 20 20 160 60 re f", 0}, {100, 200, "0 0 1 rg 0 150 50 50 re f", 0}})));
			// Drawn as a 200 x 100 page with a red square at its bottom-left, shown a quarter turn clockwise.
			ASSERT_TRUE(WriteFile(RotatedPath(), BuildPdf({{200, 100, "1 0 0 rg 0 0 50 50 re f", 90}})));
			ASSERT_TRUE(WriteFile(MixedPath(), BuildPdf({MakeMixedPage(300, 200, 1)})));
			ASSERT_TRUE(WriteFile(TranslucentPath(), BuildPdf({{100, 100, "/Half gs 1 0 0 rg 0 0 100 100 re f"}})));
			// Page 1 of the two-page document with a cyan annotation over its top-left 20-point corner.
			ASSERT_TRUE(WriteFile(AnnotatedPath(), BuildPdf({{200, 100, "1 0 0 rg 20 20 160 60 re f", 0, "0 1 1 rg 0 80 20 20 re f", "0 80 20 100"}})));
		}

		static void TearDownTestSuite()
		{
			if (Lib != nullptr)
			{
				Lib->DestroyLibrary();
			}
			if (!Folder.empty())
			{
				std::filesystem::remove_all(Folder);
			}
		}

		static std::string TwoPagePath() { return Folder + "/two-page.pdf"; }
		static std::string RotatedPath() { return Folder + "/rotated.pdf"; }
		static std::string MixedPath() { return Folder + "/mixed.pdf"; }
		static std::string TranslucentPath() { return Folder + "/translucent.pdf"; }
		static std::string AnnotatedPath() { return Folder + "/annotated.pdf"; }

		struct FCloseDocument
		{
			void operator()(fpdf_document_t__* Document) const { Lib->CloseDocument(Document); }
		};
		struct FClosePage
		{
			void operator()(fpdf_page_t__* Page) const { Lib->ClosePage(Page); }
		};
		struct FDestroyBitmap
		{
			void operator()(fpdf_bitmap_t__* Bitmap) const { Lib->BitmapDestroy(Bitmap); }
		};
		using FDocumentPtr = std::unique_ptr<fpdf_document_t__, FCloseDocument>;
		using FPagePtr = std::unique_ptr<fpdf_page_t__, FClosePage>;
		using FBitmapPtr = std::unique_ptr<fpdf_bitmap_t__, FDestroyBitmap>;

		static FDocumentPtr LoadDocument(const std::string& Path) { return FDocumentPtr(Lib->LoadDocument(Path.c_str(), nullptr)); }
		static FPagePtr LoadPage(const FDocumentPtr& Document, int Index) { return FPagePtr(Lib->LoadPage(Document.get(), Index)); }

		// A bitmap filled with one colour, so untouched pixels are told from drawn ones.
		static FBitmapPtr MakeBitmap(int Width, int Height, uint32_t Fill, bool bAlpha = true)
		{
			FBitmapPtr Bitmap(Lib->BitmapCreate(Width, Height, bAlpha ? 1 : 0));
			if (Bitmap)
			{
				Lib->BitmapFillRect(Bitmap.get(), 0, 0, Width, Height, Fill);
			}
			return Bitmap;
		}

		// The pixel as 0xAARRGGBB, read from PDFium's byte order B, G, R, A.
		static uint32_t Pixel(const FBitmapPtr& Bitmap, int X, int Y)
		{
			const uint8_t* Bytes = static_cast<const uint8_t*>(Lib->BitmapGetBuffer(Bitmap.get())) + Y * Lib->BitmapGetStride(Bitmap.get()) + X * 4;
			return uint32_t(Bytes[3]) << 24 | uint32_t(Bytes[2]) << 16 | uint32_t(Bytes[1]) << 8 | Bytes[0];
		}

		// Colours compared as text read as 0xAARRGGBB in failure messages.
		static std::string Hex(uint32_t Colour)
		{
			char Text[16];
			std::snprintf(Text, sizeof(Text), "0x%08X", Colour);
			return Text;
		}

		static inline FPdfiumLibrary* Lib = nullptr;
		static inline std::string Folder;
	};

	struct FProbe
	{
		int X;
		int Y;
		uint32_t Colour;
	};
}
