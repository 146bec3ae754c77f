/*
 * Converts between JPEG data and the BGRA buffer with libjpeg. Decoding parses the data twice:
 * ReadJpegSize gets the dimensions, AllocatePixels accepts or refuses them, and DecodeJpeg then
 * writes straight into the buffer. The functions that call libjpeg work on plain pointers and
 * report failure as false plus a text in the caller's array, which the member functions log. For
 * encoding, libjpeg fills a buffer of its own that Encode copies out and frees.
 */
#include "JpegImageWrapper.h"
#include "ImageWrapperLog.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include <jpeglib.h>
#include <jerror.h>

namespace HostEngine::Private
{
	namespace
	{
		// libjpeg reports errors by calling error_exit, which must not return. It jumps back into the C-style
		// functions below; none of them holds an object with a destructor, so the jump skips no C++ cleanup.

		constexpr long MaxJpegWorkMemory = 512L * 1024 * 1024;

		// Manager must stay the first member, because JpegErrorExit casts libjpeg's pointer to it
		// back to the whole struct.
		struct FJpegError
		{
			jpeg_error_mgr Manager;
			std::jmp_buf Jump;
			char Message[JMSG_LENGTH_MAX];
		};

		// Formats the text before jumping, since the branch after setjmp copies it out.
		void JpegErrorExit(j_common_ptr Info)
		{
			FJpegError* Error = reinterpret_cast<FJpegError*>(Info->err);
			Info->err->format_message(Info, Error->Message);
			std::longjmp(Error->Jump, 1);
		}

		// Corrupt-data warnings (level -1: bad Huffman codes, premature end of data) become errors, so a
		// damaged or truncated file is refused instead of decoding to grey. Stray bytes between markers are
		// common in camera files and harmless.
		void JpegEmitMessage(j_common_ptr Info, int Level)
		{
			// Trace messages, with a level of 0 or more, are dropped without output.
			if (Level < 0 && Info->err->msg_code != JWRN_EXTRANEOUS_DATA)
			{
				Info->err->error_exit(Info);
			}
		}

		// jpeg_std_error fills in the complete table, so the two replacements must follow it. Its
		// default format_message stays and is used by JpegErrorExit.
		void InstallErrorHandlers(FJpegError& Error)
		{
			jpeg_std_error(&Error.Manager);
			Error.Manager.error_exit = JpegErrorExit;
			Error.Manager.emit_message = JpegEmitMessage;
			Error.Message[0] = '\0';
		}

		struct FJpegSize
		{
			uint32 Width = 0;
			uint32 Height = 0;
		};

		bool ReadJpegSize(const uint8* Data, unsigned long Size, FJpegSize* OutSize, char* OutMessage)
		{
			jpeg_decompress_struct Info;
			FJpegError Error;
			// Zeroed so that jpeg_destroy_decompress finds a null memory manager and does nothing
			// if creation itself fails. The error manager is set before creation because creation
			// already reports through it.
			std::memset(&Info, 0, sizeof(Info));
			InstallErrorHandlers(Error);
			Info.err = &Error.Manager;
			// Returns 0 when first called and 1 when JpegErrorExit jumps back, so this branch runs
			// for an error in any libjpeg call below.
			if (setjmp(Error.Jump))
			{
				jpeg_destroy_decompress(&Info);
				// Error lives in this stack frame, so its text has to be copied before returning.
				std::memcpy(OutMessage, Error.Message, JMSG_LENGTH_MAX);
				return false;
			}
			jpeg_create_decompress(&Info);
			jpeg_mem_src(&Info, Data, Size);
			jpeg_read_header(&Info, TRUE);
			OutSize->Width = Info.image_width;
			OutSize->Height = Info.image_height;
			jpeg_destroy_decompress(&Info);
			return true;
		}

		/** Decodes into Pixels, which holds Width x Height 8-bit BGRA pixels. */
		bool DecodeJpeg(const uint8* Data, unsigned long Size, uint8* Pixels, uint32 Width, uint32 Height, char* OutMessage)
		{
			jpeg_decompress_struct Info;
			FJpegError Error;
			std::memset(&Info, 0, sizeof(Info));
			InstallErrorHandlers(Error);
			Info.err = &Error.Manager;
			if (setjmp(Error.Jump))
			{
				jpeg_destroy_decompress(&Info);
				std::memcpy(OutMessage, Error.Message, JMSG_LENGTH_MAX);
				return false;
			}
			jpeg_create_decompress(&Info);
			// Limits libjpeg's own work arrays, not Pixels. It has to follow
			// jpeg_create_decompress, which sets up the memory manager.
			Info.mem->max_memory_to_use = MaxJpegWorkMemory;
			jpeg_mem_src(&Info, Data, Size);
			jpeg_read_header(&Info, TRUE);
			// Must come after jpeg_read_header, which picks a default color space, and before
			// jpeg_start_decompress, which fixes the conversion.
			Info.out_color_space = JCS_EXT_BGRA;
			jpeg_start_decompress(&Info);
			// Pixels was sized from the earlier header read; any other layout would make the rows
			// below miss or overrun it.
			if (Info.output_width != Width || Info.output_height != Height || Info.output_components != 4)
			{
				std::snprintf(OutMessage, JMSG_LENGTH_MAX, "unexpected output layout");
				jpeg_destroy_decompress(&Info);
				return false;
			}
			const size_t RowBytes = static_cast<size_t>(Width) * 4;
			while (Info.output_scanline < Info.output_height)
			{
				// jpeg_read_scanlines advances output_scanline, which both selects the target row
				// and ends the loop.
				JSAMPROW Row = Pixels + static_cast<size_t>(Info.output_scanline) * RowBytes;
				jpeg_read_scanlines(&Info, &Row, 1);
			}
			jpeg_finish_decompress(&Info);
			jpeg_destroy_decompress(&Info);
			return true;
		}

		/** The encoder's output: a buffer that libjpeg allocates with malloc, to be freed by the caller. */
		struct FJpegOutput
		{
			// Null tells jpeg_mem_dest to allocate the buffer itself.
			unsigned char* Buffer = nullptr;
			unsigned long Size = 0;
		};

		bool EncodeJpeg(const uint8* Pixels, uint32 Width, uint32 Height, int Quality, FJpegOutput* Output, char* OutMessage)
		{
			jpeg_compress_struct Info;
			FJpegError Error;
			std::memset(&Info, 0, sizeof(Info));
			InstallErrorHandlers(Error);
			Info.err = &Error.Manager;
			if (setjmp(Error.Jump))
			{
				jpeg_destroy_compress(&Info);
				std::memcpy(OutMessage, Error.Message, JMSG_LENGTH_MAX);
				return false;
			}
			jpeg_create_compress(&Info);
			jpeg_mem_dest(&Info, &Output->Buffer, &Output->Size);
			Info.image_width = Width;
			Info.image_height = Height;
			Info.input_components = 4;
			Info.in_color_space = JCS_EXT_BGRA;
			// jpeg_set_defaults depends on in_color_space, so that is set first. It also sets a
			// default quality, so jpeg_set_quality has to come after it.
			jpeg_set_defaults(&Info);
			jpeg_set_quality(&Info, Quality, TRUE);
			jpeg_start_compress(&Info, TRUE);
			const size_t RowBytes = static_cast<size_t>(Width) * 4;
			while (Info.next_scanline < Info.image_height)
			{
				// The cast only satisfies libjpeg's non-const row type; compression reads the
				// pixels without changing them.
				JSAMPROW Row = const_cast<uint8*>(Pixels) + static_cast<size_t>(Info.next_scanline) * RowBytes;
				jpeg_write_scanlines(&Info, &Row, 1);
			}
			jpeg_finish_compress(&Info);
			jpeg_destroy_compress(&Info);
			return true;
		}
	}

	bool FJpegImageWrapper::Decode(const uint8* Data, int64 Size)
	{
		char Message[JMSG_LENGTH_MAX] = {};
		FJpegSize ImageSize;
		// Where unsigned long has 32 bits, the size check keeps a larger input from being cut to a
		// smaller length by the cast.
		if (static_cast<uint64>(Size) > std::numeric_limits<unsigned long>::max() || !ReadJpegSize(Data, static_cast<unsigned long>(Size), &ImageSize, Message))
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("JPEG image refused: %s"), Message);
			return false;
		}
		if (!AllocatePixels(ImageSize.Width, ImageSize.Height))
		{
			return false;
		}
		if (!DecodeJpeg(Data, static_cast<unsigned long>(Size), Pixels.GetData(), ImageSize.Width, ImageSize.Height, Message))
		{
			UE_LOG(LogImageWrapper, Warning, TEXT("JPEG image refused: %s"), Message);
			return false;
		}
		return true;
	}

	bool FJpegImageWrapper::Encode(int32 Quality, TArray64<uint8>& Out) const
	{
		// Zero and negative values give 85, 250 gives 100, and 40 stays 40.
		const int EffectiveQuality = Quality <= 0 ? DefaultQuality : (Quality > 100 ? 100 : Quality);
		char Message[JMSG_LENGTH_MAX] = {};
		FJpegOutput Output;
		const bool bEncoded = EncodeJpeg(Pixels.GetData(), static_cast<uint32>(Width), static_cast<uint32>(Height), EffectiveQuality, &Output, Message);
		// Oversized output is not appended, which leaves Out empty for the check further down.
		// That check relies on Out arriving empty, as it does from GetCompressed.
		if (bEncoded && Output.Size <= static_cast<unsigned long>(std::numeric_limits<int32>::max()))
		{
			Out.Append(Output.Buffer, static_cast<int32>(Output.Size));
		}
		std::free(Output.Buffer);
		if (!bEncoded)
		{
			UE_LOG(LogImageWrapper, Error, TEXT("JPEG encoding failed: %s"), Message);
			return false;
		}
		if (Out.Num() == 0)
		{
			UE_LOG(LogImageWrapper, Error, TEXT("JPEG encoding failed: the output is too large"));
			return false;
		}
		return true;
	}
}
