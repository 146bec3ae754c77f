#pragma once

#include "CoreMinimal.h"
#include "IImageWrapper.h"

namespace HostEngine::Private
{
	/**
	 * What every format shares: the pixels, kept as 8-bit BGRA with the top row first, their conversion on
	 * the way in and out, and the size limits. Formats supply Decode and Encode.
	 */
	class FImageWrapperBase : public IImageWrapper
	{
	public:
		/** Largest width or height decoded or encoded (also the largest texture). */
		static constexpr int32 MaxDimension = 16384;

		virtual bool SetCompressed(const void* InCompressedData, int64 InCompressedSize) override;
		virtual bool SetRaw(const void* InRawData, int64 InRawSize, const int32 InWidth, const int32 InHeight, const ERGBFormat InFormat,
			const int32 InBitDepth, const int32 InBytesPerRow = 0) override;
		virtual TArray64<uint8> GetCompressed(int32 Quality = 0) override;
		virtual bool GetRaw(const ERGBFormat InFormat, int32 InBitDepth, TArray64<uint8>& OutRawData) override;

		virtual int32 GetWidth() const override { return Width; }
		virtual int32 GetHeight() const override { return Height; }
		virtual int32 GetBitDepth() const override { return Width > 0 ? 8 : 0; }
		virtual ERGBFormat GetFormat() const override { return Width > 0 ? ERGBFormat::BGRA : ERGBFormat::Invalid; }

	protected:
		/** The format's name for log lines. */
		virtual const TCHAR* GetFormatName() const = 0;
		/** Fills the pixels through AllocatePixels; false (logged) on any fault, leaving the wrapper for Reset. */
		virtual bool Decode(const uint8* Data, int64 Size) = 0;
		/** Appends the encoded pixels to Out; false (logged) on failure. */
		virtual bool Encode(int32 Quality, TArray64<uint8>& Out) const = 0;

		/** Checks the size against the limits (logging a refusal) and sizes the BGRA pixel buffer for it. */
		bool AllocatePixels(int64 InWidth, int64 InHeight);
		/** Forgets the image and frees its pixels. */
		void Reset();
		/** Forgets the image but keeps the pixel buffer, so that a wrapper given image after image of one size decodes each into the same memory. */
		void BeginImage();

		TArray64<uint8> Pixels;
		int32 Width = 0;
		int32 Height = 0;
	};
}
