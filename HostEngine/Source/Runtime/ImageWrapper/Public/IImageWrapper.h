#pragma once

#include "CoreMinimal.h"

/** Compressed image file formats. */
enum class EImageFormat : int8
{
	Invalid = -1,
	PNG = 0,
	JPEG,
	BMP,
};

/** Channel order of raw pixels. */
enum class ERGBFormat : int8
{
	Invalid = -1,
	RGBA = 0,
	BGRA = 1,
};

/**
 * One image in one compressed format: SetCompressed decodes a file's bytes, GetRaw hands out the pixels;
 * SetRaw takes pixels and GetCompressed encodes them. Pixels are 8 bits per channel, four channels.
 */
class IImageWrapper
{
public:
	virtual ~IImageWrapper() = default;

	/** Decodes the bytes; false (logged) for empty, truncated, corrupt or oversized images. */
	virtual bool SetCompressed(const void* InCompressedData, int64 InCompressedSize) = 0;
	/** Takes Width x Height pixels; InBytesPerRow 0 means tightly packed rows. */
	virtual bool SetRaw(const void* InRawData, int64 InRawSize, const int32 InWidth, const int32 InHeight, const ERGBFormat InFormat,
		const int32 InBitDepth, const int32 InBytesPerRow = 0) = 0;

	/** The encoded image; empty (logged) when there are no pixels or encoding failed. Quality 0 is the format's default. */
	virtual TArray64<uint8> GetCompressed(int32 Quality = 0) = 0;
	/** The pixels, tightly packed, top row first; false (logged) without pixels or for an unsupported format or depth. */
	virtual bool GetRaw(const ERGBFormat InFormat, int32 InBitDepth, TArray64<uint8>& OutRawData) = 0;

	virtual int32 GetWidth() const = 0;
	virtual int32 GetHeight() const = 0;
	virtual int32 GetBitDepth() const = 0;
	virtual ERGBFormat GetFormat() const = 0;
};

using IImageWrapperPtr = TSharedPtr<IImageWrapper>;
