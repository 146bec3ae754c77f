#pragma once

// What the opaque PDFium handles point to. Each handle is a heap object cast to its handle type.

#include "fpdf_compat.h"

#include <PDFDoc.h>
#include <SplashOutputDev.h>

#include <cstdint>
#include <memory>

namespace PdfiumCompat
{
	// poppler's process-wide parameters exist while the library is initialised or any document is open,
	// so a document closed after FPDF_DestroyLibrary is still safe.
	class FPopplerReference
	{
	public:
		FPopplerReference();
		~FPopplerReference();
		FPopplerReference(const FPopplerReference&) = delete;
		FPopplerReference& operator=(const FPopplerReference&) = delete;
	};

	// Shared by a document's handle and its pages, so pages may be closed after their document.
	struct FDocumentState
	{
		// Declared first so it goes last.
		FPopplerReference Poppler;
		std::unique_ptr<PDFDoc> Document;
		// One rasteriser per document, as pdftoppm keeps one per run: fonts, glyphs and a bitmap of the
		// same size are reused from one render to the next.
		std::unique_ptr<SplashOutputDev> Output;
		bool bOutputSmoothText = true;
	};

	struct FDocument
	{
		std::shared_ptr<FDocumentState> State;
	};

	struct FPage
	{
		std::shared_ptr<FDocumentState> State;
		int Number = 0;
		// The crop box in points as displayed, that is after the page's own /Rotate.
		double Width = 0.0;
		double Height = 0.0;
	};

	struct FBitmap
	{
		int Width = 0;
		int Height = 0;
		int Stride = 0;
		bool bHasAlpha = false;
		uint8_t* Buffer = nullptr;
	};

	inline FDocument* ToDocument(FPDF_DOCUMENT Handle) { return reinterpret_cast<FDocument*>(Handle); }
	inline FPage* ToPage(FPDF_PAGE Handle) { return reinterpret_cast<FPage*>(Handle); }
	inline FBitmap* ToBitmap(FPDF_BITMAP Handle) { return reinterpret_cast<FBitmap*>(Handle); }

	void SetLastError(unsigned long Error);

	// Frees the buffer kept from the last destroyed bitmap, once the library is shut down.
	void ReleaseSpareBitmapBuffer();

	// PDFium's blend of a colour over a BGRA pixel: the colour's alpha weighs it, the pixel's alpha grows.
	inline void BlendPixel(uint8_t* Pixel, uint8_t Blue, uint8_t Green, uint8_t Red, uint8_t Alpha)
	{
		const int BackAlpha = Pixel[3];
		if (BackAlpha == 0 || Alpha == 0xFF)
		{
			Pixel[0] = Blue;
			Pixel[1] = Green;
			Pixel[2] = Red;
			Pixel[3] = BackAlpha == 0 ? Alpha : 0xFF;
			return;
		}
		const int DestAlpha = BackAlpha + Alpha - BackAlpha * Alpha / 255;
		const int Ratio = Alpha * 255 / DestAlpha;
		Pixel[0] = uint8_t((Pixel[0] * (255 - Ratio) + Blue * Ratio) / 255);
		Pixel[1] = uint8_t((Pixel[1] * (255 - Ratio) + Green * Ratio) / 255);
		Pixel[2] = uint8_t((Pixel[2] * (255 - Ratio) + Red * Ratio) / 255);
		Pixel[3] = uint8_t(DestAlpha);
	}
}
