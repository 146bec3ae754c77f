/*
 * Keeps one image between the calls that set it and the calls that read it back. SetCompressed and
 * SetRaw both forget the previous image first and size the buffer through AllocatePixels, while
 * GetCompressed and GetRaw treat a positive Width as the sign that an image is present. A failed
 * set therefore leaves the wrapper empty rather than holding the old picture. The format-specific
 * work is reached only through the virtual Decode and Encode.
 */
#include "ImageWrapperBase.h"
#include "ImageWrapperLog.h"

#include <cstring>

DEFINE_LOG_CATEGORY(LogImageWrapper);

namespace HostEngine::Private
{
	namespace
	{
		// The swap is its own inverse, so it serves RGBA input and RGBA output alike. The buffers
		// must not overlap: in place, the first write would destroy the blue or red value needed
		// by the third.
		void CopySwappingRedBlue(const uint8* Src, uint8* Dst, int64 PixelCount)
		{
			for (int64 Index = 0; Index < PixelCount; ++Index, Src += 4, Dst += 4)
			{
				Dst[0] = Src[2];
				Dst[1] = Src[1];
				Dst[2] = Src[0];
				Dst[3] = Src[3];
			}
		}
	}

	// The new buffer is uninitialized, so the caller must fill all of it or fail. On refusal the
	// size and pixels stay as they were.
	bool FImageWrapperBase::AllocatePixels(int64 InWidth, int64 InHeight)
	{
		if (InWidth <= 0 || InHeight <= 0 || InWidth > MaxDimension || InHeight > MaxDimension)
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("%s image of %lld x %lld pixels refused: sizes must be 1 to %d"), GetFormatName(),
				static_cast<long long>(InWidth), static_cast<long long>(InHeight), MaxDimension);
			return false;
		}
		Width = static_cast<int32>(InWidth);
		Height = static_cast<int32>(InHeight);
		// MaxDimension keeps this within the array's 32-bit size.
		Pixels.SetNumUninitialized(static_cast<int32>(InWidth * InHeight * 4));
		return true;
	}

	void FImageWrapperBase::Reset()
	{
		Pixels.Empty();
		Width = 0;
		Height = 0;
	}

	void FImageWrapperBase::BeginImage()
	{
		// Reset on the array keeps its allocation, whereas Empty in the method above gives it up.
		Pixels.Reset();
		Width = 0;
		Height = 0;
	}

	bool FImageWrapperBase::SetCompressed(const void* InCompressedData, int64 InCompressedSize)
	{
		BeginImage();
		if (InCompressedData == nullptr || InCompressedSize <= 0)
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("%s image refused: no data"), GetFormatName());
			return false;
		}
		if (!Decode(static_cast<const uint8*>(InCompressedData), InCompressedSize))
		{
			// Decode may fail after AllocatePixels has set the size; without this, a partly filled
			// buffer would pass for an image.
			Reset();
			return false;
		}
		return true;
	}

	bool FImageWrapperBase::SetRaw(const void* InRawData, int64 InRawSize, const int32 InWidth, const int32 InHeight, const ERGBFormat InFormat,
		const int32 InBitDepth, const int32 InBytesPerRow)
	{
		BeginImage();
		if ((InFormat != ERGBFormat::BGRA && InFormat != ERGBFormat::RGBA) || InBitDepth != 8)
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("%s raw pixels refused: only 8-bit BGRA or RGBA are taken"), GetFormatName());
			return false;
		}
		const int64 PackedRow = static_cast<int64>(InWidth) * 4;
		// Zero bytes per row stands for tightly packed rows.
		const int64 Stride = InBytesPerRow == 0 ? PackedRow : InBytesPerRow;
		// The last row needs only its pixels, not its padding: 2 x 3 pixels with a stride of 12
		// need 12 * 2 + 8 = 32 bytes. A width of zero or less can get past this test and is
		// refused by AllocatePixels.
		if (InRawData == nullptr || Stride < PackedRow || InHeight <= 0 || InRawSize < Stride * (InHeight - 1) + PackedRow)
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("%s raw pixels refused: %lld bytes do not hold %d x %d pixels"), GetFormatName(),
				static_cast<long long>(InRawSize), InWidth, InHeight);
			return false;
		}
		if (!AllocatePixels(InWidth, InHeight))
		{
			return false;
		}
		const uint8* Src = static_cast<const uint8*>(InRawData);
		for (int32 Row = 0; Row < Height; ++Row)
		{
			// Destination rows are packed whatever the source stride, as the rest of the class
			// expects.
			uint8* Dst = Pixels.GetData() + Row * PackedRow;
			if (InFormat == ERGBFormat::BGRA)
			{
				std::memcpy(Dst, Src + Row * Stride, static_cast<size_t>(PackedRow));
			}
			else
			{
				CopySwappingRedBlue(Src + Row * Stride, Dst, Width);
			}
		}
		return true;
	}

	TArray64<uint8> FImageWrapperBase::GetCompressed(int32 Quality)
	{
		TArray64<uint8> Out;
		if (Width <= 0)
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("%s encoding refused: no pixels set"), GetFormatName());
			return Out;
		}
		// Partial output is dropped, so an empty array is the caller's sign of failure.
		if (!Encode(Quality, Out))
		{
			Out.Empty();
		}
		return Out;
	}

	bool FImageWrapperBase::GetRaw(const ERGBFormat InFormat, int32 InBitDepth, TArray64<uint8>& OutRawData)
	{
		if (Width <= 0)
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("%s raw pixels asked for without an image"), GetFormatName());
			return false;
		}
		if ((InFormat != ERGBFormat::BGRA && InFormat != ERGBFormat::RGBA) || InBitDepth != 8)
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("%s raw pixels: only 8-bit BGRA or RGBA can be given"), GetFormatName());
			return false;
		}
		if (InFormat == ERGBFormat::BGRA)
		{
			// A copy, so the wrapper keeps its image for further calls.
			OutRawData = Pixels;
		}
		else
		{
			OutRawData.SetNumUninitialized(Pixels.Num());
			CopySwappingRedBlue(Pixels.GetData(), OutRawData.GetData(), static_cast<int64>(Width) * Height);
		}
		return true;
	}
}
