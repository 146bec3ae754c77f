#include "PdfiumHandles.h"

#include <Annot.h>
#include <splash/SplashBitmap.h>

#include <algorithm>

using namespace PdfiumCompat;

namespace
{
	// A page drawn wider or taller than this is refused rather than handed to poppler at an absurd scale.
	constexpr int MaxPageSizePixels = 1 << 24;

	// The document keeps its last bitmap for the next render of that size, unless it is this large.
	constexpr int64_t MaxRetainedBitmapBytes = int64_t(64) << 20;

	bool ShowAnnotation(Annot* Annotation, void* Flags)
	{
		return (*static_cast<const int*>(Flags) & FPDF_ANNOT) != 0;
	}

	SplashOutputDev& OutputFor(FDocumentState& State, bool bSmoothText)
	{
		// Text smoothing is fixed when the rasteriser starts on a document.
		if (!State.Output || State.bOutputSmoothText != bSmoothText)
		{
			// No paper colour: the page is drawn over transparency and keeps its alpha, to be laid over the
			// caller's pixels as PDFium draws over them.
			State.Output = std::make_unique<SplashOutputDev>(splashModeXBGR8, 4, false, nullptr, true);
			State.Output->setFontAntialias(bSmoothText);
			// Unhinted, as pdftoppm renders.
			State.Output->setFreeTypeHinting(false, false);
			State.Output->startDoc(State.Document.get());
			State.bOutputSmoothText = bSmoothText;
		}
		return *State.Output;
	}

	// Lays a row of poppler's pixels (B, G, R, unused bytes and a separate alpha row) over the bitmap's.
	void CompositeRow(uint8_t* Target, const uint8_t* Colour, const uint8_t* Alpha, int Pixels, bool bTargetHasAlpha, int Flags)
	{
		for (int Index = 0; Index < Pixels; ++Index, Target += 4, Colour += 4)
		{
			const uint8_t Coverage = Alpha[Index];
			if (Coverage == 0)
			{
				continue;
			}
			uint8_t Blue = Colour[0];
			uint8_t Green = Colour[1];
			uint8_t Red = Colour[2];
			if (Flags & FPDF_GRAYSCALE)
			{
				// PDFium's luminance weights.
				Red = Green = Blue = uint8_t((Red * 30 + Green * 59 + Blue * 11) / 100);
			}
			if (Flags & FPDF_REVERSE_BYTE_ORDER)
			{
				std::swap(Red, Blue);
			}
			if (!bTargetHasAlpha)
			{
				Target[3] = 0xFF;
			}
			BlendPixel(Target, Blue, Green, Red, Coverage);
		}
	}
}

extern "C"
{
	// The page box is scaled to size_x x size_y and placed at (start_x, start_y) of the bitmap; only the part
	// inside the bitmap is rendered, so a tile of a deep zoom costs no more than the tile.
	FPDF_EXPORT void FPDF_CALLCONV FPDF_RenderPageBitmap(FPDF_BITMAP bitmap, FPDF_PAGE page, int start_x, int start_y, int size_x, int size_y, int rotate, int flags)
	{
		FBitmap* Bitmap = ToBitmap(bitmap);
		FPage* Page = ToPage(page);
		if (Bitmap == nullptr || Page == nullptr || size_x <= 0 || size_y <= 0 || size_x > MaxPageSizePixels || size_y > MaxPageSizePixels)
		{
			return;
		}
		const int QuarterTurns = ((rotate % 4) + 4) % 4;
		const bool bSideways = QuarterTurns % 2 == 1;
		const double PageWidth = bSideways ? Page->Height : Page->Width;
		const double PageHeight = bSideways ? Page->Width : Page->Height;
		if (!(PageWidth > 0.0) || !(PageHeight > 0.0))
		{
			return;
		}

		// The visible part of the drawn page, in the drawn page's pixels.
		const int64_t Left = std::max<int64_t>(0, -int64_t(start_x));
		const int64_t Top = std::max<int64_t>(0, -int64_t(start_y));
		const int64_t Right = std::min<int64_t>(size_x, int64_t(Bitmap->Width) - start_x);
		const int64_t Bottom = std::min<int64_t>(size_y, int64_t(Bitmap->Height) - start_y);
		if (Left >= Right || Top >= Bottom)
		{
			return;
		}

		try
		{
			FDocumentState& State = *Page->State;
			SplashOutputDev& Output = OutputFor(State, (flags & FPDF_RENDER_NO_SMOOTHTEXT) == 0);
			Output.setVectorAntialias((flags & FPDF_RENDER_NO_SMOOTHPATH) == 0);
			const double XResolution = 72.0 * size_x / PageWidth;
			const double YResolution = 72.0 * size_y / PageHeight;
			// poppler adds the turn to the page's own /Rotate, as PDFium does.
			State.Document->displayPageSlice(&Output, Page->Number, XResolution, YResolution, QuarterTurns * 90, false, true, (flags & FPDF_PRINTING) != 0,
				int(Left), int(Top), int(Right - Left), int(Bottom - Top), nullptr, nullptr, &ShowAnnotation, &flags);

			const SplashBitmap* Rendered = Output.getBitmap();
			if (Rendered == nullptr || Rendered->getMode() != splashModeXBGR8 || Rendered->getDataPtr() == nullptr || Rendered->getAlphaPtr() == nullptr)
			{
				return;
			}
			const int Columns = int(std::min<int64_t>(Right - Left, Rendered->getWidth()));
			const int Rows = int(std::min<int64_t>(Bottom - Top, Rendered->getHeight()));
			uint8_t* Target = Bitmap->Buffer + (start_y + Top) * Bitmap->Stride + (start_x + Left) * 4;
			for (int Row = 0; Row < Rows; ++Row)
			{
				CompositeRow(Target + int64_t(Row) * Bitmap->Stride, Rendered->getDataPtr() + int64_t(Row) * Rendered->getRowSize(),
					Rendered->getAlphaPtr() + int64_t(Row) * Rendered->getWidth(), Columns, Bitmap->bHasAlpha, flags);
			}
			if (int64_t(Rendered->getRowSize()) * Rendered->getHeight() > MaxRetainedBitmapBytes)
			{
				State.Output.reset();
			}
		}
		catch (...)
		{
		}
	}
}
