/*
 * Converts between PNG data and the BGRA buffer with libpng. Decode runs ReadPng twice over the
 * same memory, first for the size and then, once AllocatePixels has accepted it, for the pixels.
 * FPngReadState carries the read position and the error text, and the callbacks reach it through
 * the pointers registered with libpng. Encode uses libpng's simplified interface instead, which
 * returns a failure with a message rather than jumping.
 */
#include "PngImageWrapper.h"
#include "ImageWrapperLog.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace HostEngine::Private
{
	namespace
	{
		// libpng reports errors through the error callback, which must not return: it jumps back with
		// png_longjmp into the C-style functions below, which hold no object with a destructor.

		struct FPngReadState
		{
			const uint8* Data = nullptr;
			size_t Size = 0;
			// Never passes Size, so the subtraction in PngReadFromMemory cannot wrap.
			size_t Offset = 0;
			char Message[256] = {};
		};

		void PngReadFromMemory(png_structp Png, png_bytep Out, size_t Length)
		{
			FPngReadState* State = static_cast<FPngReadState*>(png_get_io_ptr(Png));
			if (Length > State->Size - State->Offset)
			{
				png_error(Png, "unexpected end of data");
			}
			std::memcpy(Out, State->Data + State->Offset, Length);
			State->Offset += Length;
		}

		// The state arrives through the error pointer given to png_create_read_struct. Longer
		// messages are cut to 255 characters.
		void PngError(png_structp Png, png_const_charp Message)
		{
			FPngReadState* State = static_cast<FPngReadState*>(png_get_error_ptr(Png));
			std::snprintf(State->Message, sizeof(State->Message), "%s", Message);
			png_longjmp(Png, 1);
		}

		// Deliberately empty: without a callback, libpng would print warnings to stderr.
		void PngWarning(png_structp, png_const_charp)
		{
		}

		/**
		 * Without Pixels, reads the size into InOutWidth and InOutHeight. With Pixels, reads the image of that
		 * size as 8-bit BGRA. Samples are taken as stored: no gamma correction.
		 */
		bool ReadPng(FPngReadState* State, uint32* InOutWidth, uint32* InOutHeight, uint8* Pixels)
		{
			png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, State, PngError, PngWarning);
			png_infop Info = Png ? png_create_info_struct(Png) : nullptr;
			// Covers failure of either creation call, since Info stays null when Png is null.
			if (Info == nullptr)
			{
				png_destroy_read_struct(&Png, nullptr, nullptr);
				std::snprintf(State->Message, sizeof(State->Message), "out of memory");
				return false;
			}
			// Has to precede the first libpng call that can raise an error, as PngError jumps to
			// this point.
			if (setjmp(png_jmpbuf(Png)))
			{
				png_destroy_read_struct(&Png, &Info, nullptr);
				return false;
			}
			png_set_read_fn(Png, State, PngReadFromMemory);
			// Makes png_read_info itself reject images over the limit.
			png_set_user_limits(Png, FImageWrapperBase::MaxDimension, FImageWrapperBase::MaxDimension);
			png_read_info(Png, Info);
			if (Pixels == nullptr)
			{
				*InOutWidth = png_get_image_width(Png, Info);
				*InOutHeight = png_get_image_height(Png, Info);
				png_destroy_read_struct(&Png, &Info, nullptr);
				return true;
			}
			// Pixels was allocated for the size from the first read, so another size must not
			// reach the row loop.
			if (png_get_image_width(Png, Info) != *InOutWidth || png_get_image_height(Png, Info) != *InOutHeight)
			{
				png_error(Png, "the size changed between reads");
			}

			const png_byte ColorType = png_get_color_type(Png, Info);
			const png_byte BitDepth = png_get_bit_depth(Png, Info);
			// The transformations from here on bring each color type to four 8-bit channels. For
			// 16-bit samples this scales the range, so 65535 becomes 255.
			if (BitDepth == 16)
			{
				png_set_scale_16(Png);
			}
			if (ColorType == PNG_COLOR_TYPE_PALETTE)
			{
				png_set_palette_to_rgb(Png);
			}
			// Spreads low-depth gray over the full range: 1-bit samples 0 and 1 become 0 and 255.
			if (ColorType == PNG_COLOR_TYPE_GRAY && BitDepth < 8)
			{
				png_set_expand_gray_1_2_4_to_8(Png);
			}
			// A tRNS chunk gives transparency to images without an alpha channel, such as palette
			// ones; it is turned into real alpha.
			const bool bHasTransparency = png_get_valid(Png, Info, PNG_INFO_tRNS) != 0;
			if (bHasTransparency)
			{
				png_set_tRNS_to_alpha(Png);
			}
			if (ColorType == PNG_COLOR_TYPE_GRAY || ColorType == PNG_COLOR_TYPE_GRAY_ALPHA)
			{
				png_set_gray_to_rgb(Png);
			}
			// Adds an opaque fourth byte only where neither the color type nor tRNS provides
			// alpha.
			if (!(ColorType & PNG_COLOR_MASK_ALPHA) && !bHasTransparency)
			{
				png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
			}
			png_set_bgr(Png);
			// Gives 7 for an interlaced image and 1 otherwise.
			const int Passes = png_set_interlace_handling(Png);
			// Applies the transformations requested above, so it must follow them and precede
			// png_get_rowbytes, which then reports the converted row: 20 bytes for 5 pixels.
			png_read_update_info(Png, Info);
			const size_t RowBytes = static_cast<size_t>(*InOutWidth) * 4;
			if (png_get_rowbytes(Png, Info) != RowBytes)
			{
				png_error(Png, "unexpected row layout");
			}
			// Every pass reads every row: interlaced passes fill in their pixels of the full rows.
			for (int Pass = 0; Pass < Passes; ++Pass)
			{
				for (uint32 Row = 0; Row < *InOutHeight; ++Row)
				{
					png_read_row(Png, Pixels + Row * RowBytes, nullptr);
				}
			}
			// Through the end chunk, so a file cut short after its image data is refused too.
			png_read_end(Png, nullptr);
			png_destroy_read_struct(&Png, &Info, nullptr);
			return true;
		}
	}

	bool FPngImageWrapper::Decode(const uint8* Data, int64 Size)
	{
		FPngReadState State;
		State.Data = Data;
		State.Size = static_cast<size_t>(Size);
		uint32 FileWidth = 0;
		uint32 FileHeight = 0;
		if (!ReadPng(&State, &FileWidth, &FileHeight, nullptr))
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("PNG image refused: %s"), State.Message);
			return false;
		}
		if (!AllocatePixels(FileWidth, FileHeight))
		{
			return false;
		}
		// The first read moved the position past the header, and the second must start again at
		// the signature.
		State.Offset = 0;
		if (!ReadPng(&State, &FileWidth, &FileHeight, Pixels.GetData()))
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("PNG image refused: %s"), State.Message);
			return false;
		}
		return true;
	}

	// Quality is ignored. The image is encoded twice, once to learn the size and once to write it.
	bool FPngImageWrapper::Encode(int32 Quality, TArray64<uint8>& Out) const
	{
		png_image Image;
		// The simplified interface requires its opaque pointer to be null at the start.
		std::memset(&Image, 0, sizeof(Image));
		Image.version = PNG_IMAGE_VERSION;
		Image.width = static_cast<png_uint_32>(Width);
		Image.height = static_cast<png_uint_32>(Height);
		Image.format = PNG_FORMAT_BGRA;

		png_alloc_size_t EncodedSize = 0;
		// With no output buffer, libpng only counts the bytes. A row stride of 0 means packed
		// rows, which is how Pixels is stored.
		if (!png_image_write_get_memory_size(Image, EncodedSize, 0, Pixels.GetData(), 0, nullptr))
		{
			UE_LOG(LogImageWrapper, Error, TEXT("PNG encoding failed: %s"), Image.message);
			return false;
		}
		if (EncodedSize > static_cast<png_alloc_size_t>(std::numeric_limits<int32>::max()))
		{
			UE_LOG(LogImageWrapper, Error, TEXT("PNG encoding failed: %llu bytes is too large"), static_cast<unsigned long long>(EncodedSize));
			return false;
		}
		Out.SetNumUninitialized(static_cast<int32>(EncodedSize));
		if (!png_image_write_to_memory(&Image, Out.GetData(), &EncodedSize, 0, Pixels.GetData(), 0, nullptr))
		{
			UE_LOG(LogImageWrapper, Error, TEXT("PNG encoding failed: %s"), Image.message);
			return false;
		}
		// The write stores the number of bytes produced in EncodedSize, and the array is set to
		// that length.
		Out.SetNum(static_cast<int32>(EncodedSize));
		return true;
	}
}
