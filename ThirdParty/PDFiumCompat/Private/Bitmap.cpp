#include "PdfiumHandles.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

using namespace PdfiumCompat;

namespace
{
	// Far above any page a viewer shows (16384 x 16384 pixels), far below what would exhaust the machine.
	constexpr int64_t MaxBitmapBytes = int64_t(1) << 30;

	constexpr size_t HugePageBytes = size_t(2) << 20;

	// Large bitmaps get huge pages where the kernel offers them: faulting in a page-sized bitmap 4 KiB at a
	// time costs more than rendering it on virtual machines where page faults are slow.
	uint8_t* AllocatePixels(size_t Bytes)
	{
		if (Bytes < HugePageBytes)
		{
			return static_cast<uint8_t*>(std::calloc(Bytes, 1));
		}
		// Over-mapped, then trimmed to a huge-page boundary, which is where the kernel can use them.
		const size_t Mapped = Bytes + HugePageBytes;
		void* Mapping = mmap(nullptr, Mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
		if (Mapping == MAP_FAILED)
		{
			return nullptr;
		}
		const uintptr_t Start = reinterpret_cast<uintptr_t>(Mapping);
		const uintptr_t Aligned = (Start + HugePageBytes - 1) & ~uintptr_t(HugePageBytes - 1);
		const uintptr_t PageSize = uintptr_t(sysconf(_SC_PAGESIZE));
		const uintptr_t End = (Aligned + Bytes + PageSize - 1) & ~(PageSize - 1);
		if (Aligned > Start)
		{
			munmap(Mapping, Aligned - Start);
		}
		if (Start + Mapped > End)
		{
			munmap(reinterpret_cast<void*>(End), Start + Mapped - End);
		}
		madvise(reinterpret_cast<void*>(Aligned), Bytes, MADV_HUGEPAGE);
		return reinterpret_cast<uint8_t*>(Aligned);
	}

	void FreePixels(uint8_t* Pixels, size_t Bytes)
	{
		if (Bytes < HugePageBytes)
		{
			std::free(Pixels);
		}
		else if (Pixels != nullptr)
		{
			munmap(Pixels, Bytes);
		}
	}

	// The buffer of the last large bitmap destroyed, kept for the next one of the same size: pages are rendered one
	// after another at one size, and memory already faulted in costs far less to clear than fresh memory to fault in.
	// Only destroyed bitmaps give their buffer here, so a buffer in use is never handed out twice.
	constexpr size_t MaxSpareBytes = size_t(64) << 20;
	std::mutex GSpareMutex;
	uint8_t* GSpare = nullptr;
	size_t GSpareBytes = 0;

	uint8_t* TakeSpare(size_t Bytes)
	{
		std::lock_guard<std::mutex> Lock(GSpareMutex);
		if (GSpare == nullptr || GSpareBytes != Bytes)
		{
			return nullptr;
		}
		uint8_t* Pixels = GSpare;
		GSpare = nullptr;
		GSpareBytes = 0;
		return Pixels;
	}

	void GiveBack(uint8_t* Pixels, size_t Bytes)
	{
		if (Pixels == nullptr || Bytes < HugePageBytes || Bytes > MaxSpareBytes)
		{
			FreePixels(Pixels, Bytes);
			return;
		}
		uint8_t* Replaced = nullptr;
		size_t ReplacedBytes = 0;
		{
			std::lock_guard<std::mutex> Lock(GSpareMutex);
			Replaced = GSpare;
			ReplacedBytes = GSpareBytes;
			GSpare = Pixels;
			GSpareBytes = Bytes;
		}
		FreePixels(Replaced, ReplacedBytes);
	}
}

void PdfiumCompat::ReleaseSpareBitmapBuffer()
{
	uint8_t* Spare = nullptr;
	size_t SpareBytes = 0;
	{
		std::lock_guard<std::mutex> Lock(GSpareMutex);
		Spare = GSpare;
		SpareBytes = GSpareBytes;
		GSpare = nullptr;
		GSpareBytes = 0;
	}
	FreePixels(Spare, SpareBytes);

}

extern "C"
{
	FPDF_EXPORT FPDF_BITMAP FPDF_CALLCONV FPDFBitmap_Create(int width, int height, int alpha)
	{
		if (width <= 0 || height <= 0)
		{
			return nullptr;
		}
		// Each side is below 2^31, so the pixel count fits in 64 bits; the byte count is taken after the check.
		const int64_t Pixels = int64_t(width) * int64_t(height);
		if (Pixels > MaxBitmapBytes / 4)
		{
			return nullptr;
		}
		const int64_t Bytes = Pixels * 4;
		// PDFium leaves the pixels undefined; ours start zeroed: the kernel clears a fresh buffer, a kept one is cleared here.
		uint8_t* Buffer = TakeSpare(size_t(Bytes));
		if (Buffer != nullptr)
		{
			std::memset(Buffer, 0, size_t(Bytes));
		}
		else
		{
			Buffer = AllocatePixels(size_t(Bytes));
		}
		if (Buffer == nullptr)
		{
			return nullptr;
		}
		FBitmap* Bitmap = new (std::nothrow) FBitmap{width, height, width * 4, alpha != 0, Buffer};
		if (Bitmap == nullptr)
		{
			FreePixels(Buffer, size_t(Bytes));
			return nullptr;
		}
		return reinterpret_cast<FPDF_BITMAP>(Bitmap);
	}

	FPDF_EXPORT void FPDF_CALLCONV FPDFBitmap_Destroy(FPDF_BITMAP bitmap)
	{
		FBitmap* Bitmap = ToBitmap(bitmap);
		if (Bitmap != nullptr)
		{
			GiveBack(Bitmap->Buffer, size_t(Bitmap->Stride) * size_t(Bitmap->Height));
			delete Bitmap;
		}
	}

	FPDF_EXPORT void* FPDF_CALLCONV FPDFBitmap_GetBuffer(FPDF_BITMAP bitmap)
	{
		const FBitmap* Bitmap = ToBitmap(bitmap);
		return Bitmap != nullptr ? Bitmap->Buffer : nullptr;
	}

	FPDF_EXPORT int FPDF_CALLCONV FPDFBitmap_GetWidth(FPDF_BITMAP bitmap)
	{
		const FBitmap* Bitmap = ToBitmap(bitmap);
		return Bitmap != nullptr ? Bitmap->Width : 0;
	}

	FPDF_EXPORT int FPDF_CALLCONV FPDFBitmap_GetHeight(FPDF_BITMAP bitmap)
	{
		const FBitmap* Bitmap = ToBitmap(bitmap);
		return Bitmap != nullptr ? Bitmap->Height : 0;
	}

	FPDF_EXPORT int FPDF_CALLCONV FPDFBitmap_GetStride(FPDF_BITMAP bitmap)
	{
		const FBitmap* Bitmap = ToBitmap(bitmap);
		return Bitmap != nullptr ? Bitmap->Stride : 0;
	}

	FPDF_EXPORT int FPDF_CALLCONV FPDFBitmap_GetFormat(FPDF_BITMAP bitmap)
	{
		const FBitmap* Bitmap = ToBitmap(bitmap);
		if (Bitmap == nullptr)
		{
			return FPDFBitmap_Unknown;
		}
		return Bitmap->bHasAlpha ? FPDFBitmap_BGRA : FPDFBitmap_BGRx;
	}

	FPDF_EXPORT FPDF_BOOL FPDF_CALLCONV FPDFBitmap_FillRect(FPDF_BITMAP bitmap, int left, int top, int width, int height, FPDF_DWORD color)
	{
		FBitmap* Bitmap = ToBitmap(bitmap);
		if (Bitmap == nullptr)
		{
			return 0;
		}
		// Without an alpha channel the colour is opaque, as in PDFium.
		const uint8_t Alpha = Bitmap->bHasAlpha ? uint8_t(color >> 24) : 0xFF;
		const uint8_t Red = uint8_t(color >> 16);
		const uint8_t Green = uint8_t(color >> 8);
		const uint8_t Blue = uint8_t(color);
		const int64_t Left = std::max<int64_t>(left, 0);
		const int64_t Top = std::max<int64_t>(top, 0);
		const int64_t Right = std::min<int64_t>(int64_t(left) + width, Bitmap->Width);
		const int64_t Bottom = std::min<int64_t>(int64_t(top) + height, Bitmap->Height);
		if (Left >= Right || Top >= Bottom || Alpha == 0)
		{
			return 1;
		}
		if (Alpha == 0xFF)
		{
			// The usual white fill before a render: whole words, no blending.
			const uint8_t Bytes[4] = {Blue, Green, Red, Alpha};
			uint32_t Word;
			std::memcpy(&Word, Bytes, 4);
			for (int64_t Y = Top; Y < Bottom; ++Y)
			{
				std::fill_n(reinterpret_cast<uint32_t*>(Bitmap->Buffer + Y * Bitmap->Stride) + Left, Right - Left, Word);
			}
			return 1;
		}
		for (int64_t Y = Top; Y < Bottom; ++Y)
		{
			uint8_t* Pixel = Bitmap->Buffer + Y * Bitmap->Stride + Left * 4;
			for (int64_t X = Left; X < Right; ++X, Pixel += 4)
			{
				BlendPixel(Pixel, Blue, Green, Red, Alpha);
			}
		}
		return 1;
	}
}
