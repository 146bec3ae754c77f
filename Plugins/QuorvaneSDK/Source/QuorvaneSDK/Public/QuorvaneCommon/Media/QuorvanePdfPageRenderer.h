#pragma once

#include "CoreMinimal.h"

class UTexture2D;

/** How rendering a document ended. */
enum class EQuorvanePdfRenderResult : uint8
{
	/** Every page that could be rendered is in the textures. */
	Rendered,
	/** No PDFium library is loaded. */
	NoLibrary,
	/** The file is missing or is not a document PDFium can open. */
	Unreadable,
	/** The pages together need more pixels than the budget allows; nothing was rendered. */
	OverBudget,
	/** The private folder for the page files cannot be made. */
	NoWorkFolder,
};

/**
 * Renders the pages of a PDF file into transient textures through the PDFium library the module loaded: each page
 * goes to a 32-bit BMP file in a private temporary folder, which is read back through the engine's BMP decoder.
 */
class QUORVANESDK_API FQuorvanePdfPageRenderer
{
public:
	/** Resolution cap; requests above it render at it. */
	static constexpr int32 MaxPpi = 600;
	static constexpr int32 BmpHeaderSize = 54;

	/** The pixel size of a page: whole inches at min(Ppi, MaxPpi); false when the page is empty or too large for a texture. */
	static bool ComputePageSize(double WidthPoints, double HeightPoints, int32 Ppi, int32& OutWidth, int32& OutHeight);

	/** The 54-byte header of a top-down 32-bit BMP of that size. */
	static TArray<uint8> MakeBmpHeader(int32 Width, int32 Height);

	/**
	 * Every page of the document at Path, in page order, without the pages that failed. Before any page is rendered,
	 * the pixels of all pages (OutDocumentPixels) are checked against MaxDocumentPixels, which bounds the memory one
	 * document takes. Any result but Rendered leaves no textures.
	 */
	static EQuorvanePdfRenderResult RenderDocument(const FString& Path, int32 Ppi, int64 MaxDocumentPixels, TArray<UTexture2D*>& OutTextures,
		int64& OutDocumentPixels);
};
