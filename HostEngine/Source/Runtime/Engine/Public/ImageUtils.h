#pragma once

#include "CoreMinimal.h"

class UTexture2D;
class UTextureRenderTarget2D;

/** Image file import into textures. */
class ENGINE_API FImageUtils
{
public:
	/**
	 * A transient 8-bit BGRA texture of the image file, its format told by the content (not the extension);
	 * null (logged) when the file is missing or cannot be decoded.
	 */
	static UTexture2D* ImportFileAsTexture2D(const FString& Filename);
	/** The same for a file's bytes in memory. */
	static UTexture2D* ImportBufferAsTexture2D(const TArray<uint8>& Buffer);
	/** The render target's pixels as a PNG file's bytes; false (logged) without a target or pixels. */
	static bool ExportRenderTarget2DAsPNG(UTextureRenderTarget2D* TexRT, TArray<uint8>& OutPNG);
};
