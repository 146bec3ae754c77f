#pragma once

#include "CoreMinimal.h"
#include "IImageWrapper.h"
#include "Templates/UniquePtr.h"

/** Pixels to write: Width x Height 8-bit BGRA pixels, top row first. */
struct FImagePixelData
{
	int32 Width = 0;
	int32 Height = 0;
	TArray64<uint8> Pixels;
};

/** One image to encode and write to a file. */
class IMAGEWRITEQUEUE_API FImageWriteTask
{
public:
	FString Filename;
	EImageFormat Format = EImageFormat::PNG;
	/** 0 is the format's default. */
	int32 CompressionQuality = 0;
	/** Without it an existing file is kept and the write fails. */
	bool bOverwriteFile = true;
	TUniquePtr<FImagePixelData> PixelData;
	/** The encoder for Format, made where the task is made: modules are loaded on the game thread only. */
	TSharedPtr<IImageWrapper> ImageWrapper;
	/** Called with the outcome on the game thread. */
	TFunction<void(bool)> OnCompleted;

	/**
	 * Encodes the pixels and writes the file under a temporary name in the target folder (created if missing),
	 * then renames it, so the file never appears half-written. False (logged) on any failure. Any thread.
	 */
	bool RunTask();
};
