/*
 * Translates between uncompressed Windows bitmaps and the base class's top-down BGRA buffer.
 * Decode works in a fixed order: headers, image size, position of the pixel rows within the file,
 * and only then allocation and copying, so the copy loop needs no bounds checks of its own. Encode
 * writes one layout, a 54-byte header followed by 32-bit rows from the bottom up. Header fields
 * pass through byte-wise helpers because the format is little-endian and its fields are not
 * aligned in memory.
 */
#include "BmpImageWrapper.h"
#include "ImageWrapperLog.h"

#include <cstring>
#include <limits>

namespace HostEngine::Private
{
	namespace
	{
		constexpr int64 FileHeaderSize = 14;
		constexpr int64 InfoHeaderSize = 40;
		constexpr uint32 CompressionNone = 0;

		uint32 ReadU32(const uint8* At)
		{
			return static_cast<uint32>(At[0]) | (static_cast<uint32>(At[1]) << 8) | (static_cast<uint32>(At[2]) << 16) | (static_cast<uint32>(At[3]) << 24);
		}

		uint16 ReadU16(const uint8* At)
		{
			return static_cast<uint16>(At[0] | (At[1] << 8));
		}

		void WriteU32(uint8* At, uint32 Value)
		{
			At[0] = static_cast<uint8>(Value);
			At[1] = static_cast<uint8>(Value >> 8);
			At[2] = static_cast<uint8>(Value >> 16);
			At[3] = static_cast<uint8>(Value >> 24);
		}

		void WriteU16(uint8* At, uint16 Value)
		{
			At[0] = static_cast<uint8>(Value);
			At[1] = static_cast<uint8>(Value >> 8);
		}

		// Logs and returns false in one step, so that a failed check in Decode can simply return
		// the result.
		bool Refuse(const TCHAR* Reason)
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("BMP image refused: %s"), Reason);
			return false;
		}
	}

	// Copies rows in display order, whichever way the file stores them. Failure after
	// AllocatePixels is not possible here, since the last check comes before it.
	bool FBmpImageWrapper::Decode(const uint8* Data, int64 Size)
	{
		if (Size < FileHeaderSize + InfoHeaderSize || Data[0] != 'B' || Data[1] != 'M')
		{
			return Refuse(TEXT("not a bitmap file or too short for its headers"));
		}
		// Held in 64 bits, so adding header sizes to a value near the 32-bit maximum cannot wrap
		// past the checks below.
		const int64 PixelOffset = ReadU32(Data + 10);
		const int64 HeaderSize = ReadU32(Data + 14);
		if (HeaderSize < InfoHeaderSize || FileHeaderSize + HeaderSize > Size)
		{
			return Refuse(TEXT("unsupported or truncated information header"));
		}
		// The cast to int32 restores the sign before widening: stored bytes FF FF FF FF give -1,
		// not 4294967295.
		const int64 FileWidth = static_cast<int32>(ReadU32(Data + 18));
		const int64 FileHeight = static_cast<int32>(ReadU32(Data + 22));
		const uint16 Planes = ReadU16(Data + 26);
		const uint16 BitsPerPixel = ReadU16(Data + 28);
		const uint32 Compression = ReadU32(Data + 30);
		if (Planes != 1 || (BitsPerPixel != 32 && BitsPerPixel != 24) || Compression != CompressionNone)
		{
			return Refuse(TEXT("only uncompressed 24- and 32-bit bitmaps are read"));
		}
		// A negative height means the rows run top to bottom.
		const bool bTopDown = FileHeight < 0;
		// Negating in 64 bits also works for the smallest int32, which has no positive counterpart
		// in 32 bits.
		const int64 ImageHeight = bTopDown ? -FileHeight : FileHeight;
		if (FileWidth <= 0 || ImageHeight <= 0 || FileWidth > MaxDimension || ImageHeight > MaxDimension)
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("BMP image of %lld x %lld pixels refused: sizes must be 1 to %d"),
				static_cast<long long>(FileWidth), static_cast<long long>(FileHeight), MaxDimension);
			return false;
		}
		const int64 BytesPerPixel = BitsPerPixel / 8;
		// File rows are padded to a multiple of four bytes. A 24-bit row of 5 pixels has 15 bytes:
		// (15 + 3) & ~3 gives 16.
		const int64 Stride = (FileWidth * BytesPerPixel + 3) & ~int64(3);
		// The padding of the last row counts too. With both sides at most 16384, the product stays
		// at or below 2^30.
		if (PixelOffset < FileHeaderSize + HeaderSize || PixelOffset > Size || Stride * ImageHeight > Size - PixelOffset)
		{
			return Refuse(TEXT("the pixel rows lie outside the file"));
		}
		if (!AllocatePixels(FileWidth, ImageHeight))
		{
			return false;
		}

		// Starts true for 24-bit files, whose loop writes alpha 255 itself, so the final opacity
		// pass is skipped for them.
		bool bAnyAlpha = BytesPerPixel == 3;
		const int64 RowBytes = FileWidth * 4;
		for (int64 Row = 0; Row < ImageHeight; ++Row)
		{
			// For a bottom-up file of 3 rows, output row 0 comes from file row 2 and output row 2
			// from file row 0.
			const int64 SourceRow = bTopDown ? Row : ImageHeight - 1 - Row;
			const uint8* Src = Data + PixelOffset + SourceRow * Stride;
			uint8* Dst = Pixels.GetData() + Row * RowBytes;
			if (BytesPerPixel == 4)
			{
				// Already in the wrapper's layout: whole rows, then a look at the alpha bytes until one is set.
				std::memcpy(Dst, Src, static_cast<size_t>(RowBytes));
				for (int64 Alpha = 3; !bAnyAlpha && Alpha < RowBytes; Alpha += 4)
				{
					bAnyAlpha = Dst[Alpha] != 0;
				}
				continue;
			}
			for (int64 Column = 0; Column < FileWidth; ++Column, Src += 3, Dst += 4)
			{
				Dst[0] = Src[0];
				Dst[1] = Src[1];
				Dst[2] = Src[2];
				Dst[3] = 255;
			}
		}
		// Most writers leave the fourth byte of a 32-bit pixel at zero; such a file is opaque, not invisible.
		if (!bAnyAlpha)
		{
			for (int32 Index = 3; Index < Pixels.Num(); Index += 4)
			{
				Pixels[Index] = 255;
			}
		}
		return true;
	}

	// Quality has no effect, as nothing is compressed.
	bool FBmpImageWrapper::Encode(int32 Quality, TArray64<uint8>& Out) const
	{
		const int64 PixelBytes = static_cast<int64>(Width) * Height * 4;
		const int64 FileSize = FileHeaderSize + InfoHeaderSize + PixelBytes;
		if (FileSize > std::numeric_limits<int32>::max())
		{
			UE_LOG(LogImageWrapper, Error, TEXT("BMP encoding failed: %lld bytes is too large"), static_cast<long long>(FileSize));
			return false;
		}
		// The zero fill also supplies the header fields not written below, among them compression,
		// where 0 means none.
		Out.SetNumZeroed(static_cast<int32>(FileSize));
		uint8* Header = Out.GetData();
		Header[0] = 'B';
		Header[1] = 'M';
		WriteU32(Header + 2, static_cast<uint32>(FileSize));
		WriteU32(Header + 10, static_cast<uint32>(FileHeaderSize + InfoHeaderSize));
		WriteU32(Header + 14, static_cast<uint32>(InfoHeaderSize));
		WriteU32(Header + 18, static_cast<uint32>(Width));
		// A positive height declares bottom-up rows, which the reversed copy below must match.
		WriteU32(Header + 22, static_cast<uint32>(Height));
		WriteU16(Header + 26, 1);
		WriteU16(Header + 28, 32);
		WriteU32(Header + 34, static_cast<uint32>(PixelBytes));

		const int64 RowBytes = static_cast<int64>(Width) * 4;
		uint8* Rows = Header + FileHeaderSize + InfoHeaderSize;
		for (int64 Row = 0; Row < Height; ++Row)
		{
			std::memcpy(Rows + (Height - 1 - Row) * RowBytes, Pixels.GetData() + Row * RowBytes, static_cast<size_t>(RowBytes));
		}
		return true;
	}
}
