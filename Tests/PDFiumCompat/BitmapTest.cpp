/*
 * Exercises the bitmap functions reached through Lib: creation and its size limits, calls on null
 * handles, rectangle fills with clipping and blending, and the reuse of pixel buffers. Fills are
 * judged by reading single pixels back, buffer reuse by comparing addresses and raw bytes.
 * FBitmapPtr holds the handles, so resetting one gives its bitmap back.
 */
#include "PdfiumTestFixture.h"

#include <climits>
#include <cstring>

using namespace PdfiumCompatTest;

namespace
{
	// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
	class PdfiumBitmap : public FPdfiumTest
	{
	};
}

TEST_F(PdfiumBitmap, CreatesFourBytesPerPixelWithoutGaps)
{
	for (const bool bAlpha : {false, true})
	{
		SCOPED_TRACE(bAlpha);
		const FBitmapPtr Bitmap(Lib->BitmapCreate(301, 7, bAlpha ? 1 : 0));
		ASSERT_TRUE(Bitmap);
		EXPECT_NE(Lib->BitmapGetBuffer(Bitmap.get()), nullptr);
		EXPECT_EQ(Lib->BitmapGetWidth(Bitmap.get()), 301);
		EXPECT_EQ(Lib->BitmapGetHeight(Bitmap.get()), 7);
		// 301 * 4 = 1204 is not a multiple of 8, so rows padded to 8 or 16 bytes would show up
		// here.
		EXPECT_EQ(Lib->BitmapGetStride(Bitmap.get()), 301 * 4);
		EXPECT_EQ(Lib->BitmapGetFormat(Bitmap.get()), bAlpha ? FPDFBitmap_BGRA : FPDFBitmap_BGRx);
	}
}

TEST_F(PdfiumBitmap, RefusesEmptyNegativeAndHugeSizes)
{
	struct FCase
	{
		int Width;
		int Height;
	};
	// At four bytes per pixel 1 GiB is 2^28 pixels, exactly 16384 x 16384, so one more column is
	// too much. 65536 x 65536 needs 2^34 bytes, which wraps to 0 in 32 bits.
	const FCase Cases[] = {
		{0, 10}, {10, 0}, {-1, 10}, {10, -1}, {INT_MIN, INT_MIN},
		// Products that overflow 32 bits, and ones just over the 1 GiB limit.
		{INT_MAX, INT_MAX}, {INT_MAX, 1}, {65536, 65536}, {16385, 16384}, {(1 << 28) + 1, 1},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::to_string(Case.Width) + " x " + std::to_string(Case.Height));
		EXPECT_EQ(Lib->BitmapCreate(Case.Width, Case.Height, 1), nullptr);
	}
	EXPECT_EQ(Lib->BitmapGetBuffer(nullptr), nullptr);
	EXPECT_EQ(Lib->BitmapGetWidth(nullptr), 0);
	EXPECT_EQ(Lib->BitmapGetStride(nullptr), 0);
	EXPECT_EQ(Lib->BitmapGetFormat(nullptr), FPDFBitmap_Unknown);
	EXPECT_EQ(Lib->BitmapFillRect(nullptr, 0, 0, 1, 1, White), 0);
	Lib->BitmapDestroy(nullptr);
}

TEST_F(PdfiumBitmap, FillRectClipsToTheBitmap)
{
	struct FCase
	{
		int Left;
		int Top;
		int Width;
		int Height;
		FProbe Inside;
		FProbe Outside;
	};
	// Right and bottom edges are exclusive: 4 wide from 2 covers columns 2 to 5, so 5 is red and 6
	// stays white. INT_MIN plus INT_MAX ends at -1, left of the bitmap, so that row and the one of
	// zero width expect white at both probes, yet the call still returns 1.
	const FCase Cases[] = {
		{2, 3, 4, 5, {5, 7, Red}, {6, 7, White}},
		{-5, -5, 10, 10, {0, 4, Red}, {5, 0, White}},
		{15, 10, INT_MAX, INT_MAX, {19, 11, Red}, {14, 11, White}},
		{INT_MIN, INT_MIN, INT_MAX, INT_MAX, {0, 0, White}, {19, 11, White}},
		{0, 0, 0, 12, {0, 0, White}, {1, 1, White}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(std::to_string(Case.Left) + ", " + std::to_string(Case.Top));
		const FBitmapPtr Bitmap = MakeBitmap(20, 12, White);
		EXPECT_EQ(Lib->BitmapFillRect(Bitmap.get(), Case.Left, Case.Top, Case.Width, Case.Height, Red), 1);
		EXPECT_EQ(Hex(Pixel(Bitmap, Case.Inside.X, Case.Inside.Y)), Hex(Case.Inside.Colour));
		EXPECT_EQ(Hex(Pixel(Bitmap, Case.Outside.X, Case.Outside.Y)), Hex(Case.Outside.Colour));
	}
}

// A translucent colour blends over an alpha bitmap and is opaque on one without alpha.
TEST_F(PdfiumBitmap, FillRectBlendsByTheColoursAlpha)
{
	struct FCase
	{
		bool bAlpha;
		uint32_t Under;
		uint32_t Colour;
		uint32_t Expected;
	};
	// Half-transparent red over white keeps 255 * 127 / 255 = 127 (7F) of green and blue. Over
	// half-transparent black the alpha becomes 128 + 128 - 64 = 192 (C0), and white's share of it,
	// 128 / 192 of 255, is 170 (AA).
	const FCase Cases[] = {
		{true, White, 0x80FF0000, 0xFFFF7F7F},
		{true, White, 0x00FF0000, White},
		{true, 0x00000000, 0x80FF0000, 0x80FF0000},
		{true, 0x80000000, 0x80FFFFFF, 0xC0AAAAAA},
		{false, White, 0x80FF0000, Red},
		{false, White, 0x00FF0000, Red},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << std::hex << Case.Under << " under " << Case.Colour << (Case.bAlpha ? " BGRA" : " BGRx"));
		const FBitmapPtr Bitmap(Lib->BitmapCreate(4, 4, Case.bAlpha ? 1 : 0));
		ASSERT_TRUE(Bitmap);
		// A new bitmap starts zeroed, which already is the transparent backdrop.
		if (Case.Under != 0)
		{
			Lib->BitmapFillRect(Bitmap.get(), 0, 0, 4, 4, Case.Under);
		}
		Lib->BitmapFillRect(Bitmap.get(), 0, 0, 4, 4, Case.Colour);
		EXPECT_EQ(Hex(Pixel(Bitmap, 2, 2)), Hex(Case.Expected));
	}
}

TEST_F(PdfiumBitmap, BuffersOfDestroyedBitmapsComeBackZeroedAndNeverWhileInUse)
{
	// Large enough for the buffer of a destroyed bitmap to be kept for the next one of its size.
	constexpr int Side = 1024;
	constexpr size_t Bytes = size_t(Side) * Side * 4;
	auto Buffer = [](const FBitmapPtr& Bitmap) { return static_cast<uint8_t*>(Lib->BitmapGetBuffer(Bitmap.get())); };
	auto IsZeroed = [&](const FBitmapPtr& Bitmap)
	{
		const uint8_t* Pixels = Buffer(Bitmap);
		// Comparing the buffer with itself shifted by one byte proves all bytes equal; with the
		// first one 0, all are 0.
		return Pixels[0] == 0 && Pixels[Bytes - 1] == 0 && std::memcmp(Pixels, Pixels + 1, Bytes - 1) == 0;
	};

	const FBitmapPtr InUse(Lib->BitmapCreate(Side, Side, 1));
	ASSERT_TRUE(InUse);
	std::memset(Buffer(InUse), 0xAB, Bytes);
	FBitmapPtr Destroyed(Lib->BitmapCreate(Side, Side, 1));
	ASSERT_TRUE(Destroyed);
	std::memset(Buffer(Destroyed), 0xCD, Bytes);
	// Kept only to compare addresses; the memory must not be read through it after the reset.
	const uint8_t* FreedBuffer = Buffer(Destroyed);
	Destroyed.reset();

	const FBitmapPtr Next(Lib->BitmapCreate(Side, Side, 1));
	// The freed buffer is taken by now, so this bitmap has to get another one.
	const FBitmapPtr AfterNext(Lib->BitmapCreate(Side, Side, 1));
	ASSERT_TRUE(Next && AfterNext);
	EXPECT_EQ(Buffer(Next), FreedBuffer) << "the freed buffer is reused";
	for (const FBitmapPtr* Bitmap : {&Next, &AfterNext})
	{
		EXPECT_NE(Buffer(*Bitmap), Buffer(InUse));
		EXPECT_TRUE(IsZeroed(*Bitmap));
	}
	EXPECT_NE(Buffer(Next), Buffer(AfterNext));
	EXPECT_EQ(Buffer(InUse)[Bytes - 1], 0xAB) << "a live bitmap's pixels are left alone";
}
