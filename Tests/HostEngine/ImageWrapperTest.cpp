/*
 * Drives the image wrappers for PNG, JPEG and BMP through encoding, format detection and decoding,
 * and compares the pixels that come out. Valid input comes from the wrappers' own encoder, from
 * bitmaps built by hand, or from the PNG conformance suite on disk. Broken input is made by
 * patching single header fields or cutting bytes off a valid file, so that each case fails for one
 * known reason. A wrapper is filled with SetRaw or SetCompressed before GetRaw is asked for
 * pixels, and a failed SetCompressed must leave it empty.
 */
#include "CoreMinimal.h"
#include "IImageWrapperModule.h"
#include "ImageTestPixels.h"
#include "Logging/HostEngineLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace ImageTest;

namespace
{
	// Writes Value with its lowest byte first, the byte order of bitmap headers: 54 becomes 36 00
	// 00 00 in hex. The array must already reach At + 3, since nothing is appended.
	void WriteU32(TArray<uint8>& Bytes, int32 At, uint32 Value)
	{
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Bytes[At + Index] = static_cast<uint8>(Value >> (8 * Index));
		}
	}

	/** A bitmap file: the 14 + 40 byte headers, then the rows as given (already in file order and padded). */
	TArray<uint8> MakeBmp(int32 Width, int32 Height, uint16 BitsPerPixel, const std::vector<uint8>& Rows)
	{
		TArray<uint8> Bytes;
		// Header fields that are not set below stay zero, among them the compression field at
		// offset 30, which marks the rows as uncompressed.
		Bytes.SetNumZeroed(54);
		Bytes[0] = 'B';
		Bytes[1] = 'M';
		// The whole file's size: a 2 x 2 image at 32 bits has 16 bytes of rows, so 70.
		WriteU32(Bytes, 2, static_cast<uint32>(54 + Rows.size()));
		WriteU32(Bytes, 10, 54);
		WriteU32(Bytes, 14, 40);
		WriteU32(Bytes, 18, static_cast<uint32>(Width));
		// A negative height survives the cast as its two's complement, so -2 is stored as
		// 0xFFFFFFFE. That sign tells a reader that the top row comes first.
		WriteU32(Bytes, 22, static_cast<uint32>(Height));
		Bytes[26] = 1;
		// The depth is a 16-bit field, but 24 and 32 fit its low byte and the high byte is already
		// zero.
		Bytes[28] = static_cast<uint8>(BitsPerPixel);
		Bytes.Append(Rows.data(), static_cast<int32>(Rows.size()));
		return Bytes;
	}

	// The CRC-32 that PNG chunks carry, computed bit by bit without a table, which is fast enough
	// for the 17 bytes it is used on.
	uint32 Crc32(const uint8* Data, int32 Size)
	{
		uint32 Crc = 0xFFFFFFFFu;
		for (int32 Index = 0; Index < Size; ++Index)
		{
			Crc ^= Data[Index];
			for (int32 Bit = 0; Bit < 8; ++Bit)
			{
				// 0 - 1 wraps to all ones and 0 - 0 stays zero, so the polynomial is mixed in only
				// when the bit shifted out was set.
				Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1u)));
			}
		}
		return ~Crc;
	}

	// Copies an encoder result into the array type that the patching helpers take. The size must
	// fit 32 bits, as it does for these small images.
	TArray<uint8> ToArray(const TArray64<uint8>& Bytes)
	{
		return TArray<uint8>(Bytes.GetData(), Bytes.Num());
	}

	/** The PNG with its header's width set to Width (and the header's checksum fixed). */
	TArray<uint8> WithPngWidth(TArray<uint8> Png, uint32 Width)
	{
		for (int32 Index = 0; Index < 4; ++Index)
		{
			// PNG stores numbers highest byte first: 100000 is 0x000186A0 and goes into bytes 16
			// to 19 as 00 01 86 A0.
			Png[16 + Index] = static_cast<uint8>(Width >> (24 - 8 * Index));
		}
		// The checksum covers the 4-byte chunk type at offset 12 and the 13 bytes of header data,
		// and is stored right behind them at 29. Left stale, it could get the file refused for its
		// checksum and the width would never be tested.
		const uint32 Crc = Crc32(Png.GetData() + 12, 17);
		for (int32 Index = 0; Index < 4; ++Index)
		{
			Png[29 + Index] = static_cast<uint8>(Crc >> (24 - 8 * Index));
		}
		return Png;
	}

	/** The JPEG with its frame header claiming 65535 x 65535 pixels. */
	TArray<uint8> WithHugeJpegFrame(TArray<uint8> Jpeg)
	{
		// Looks for the baseline frame marker FF C0. Height and width are the two 16-bit fields at
		// offsets 5 to 8 from it, so the loop bound keeps offset 8 inside the array. A file
		// without the marker comes back unchanged.
		for (int32 Index = 2; Index + 8 < Jpeg.Num(); ++Index)
		{
			if (Jpeg[Index] == 0xFF && Jpeg[Index + 1] == 0xC0)
			{
				for (int32 Field = 5; Field <= 8; ++Field)
				{
					Jpeg[Index + Field] = 0xFF;
				}
				break;
			}
		}
		return Jpeg;
	}

	// Keeps the first half, rounded down, so the file still starts with a valid signature and
	// fails further in.
	TArray<uint8> Truncated(const TArray<uint8>& Bytes)
	{
		return TArray<uint8>(Bytes.GetData(), Bytes.Num() / 2);
	}

	// Works on a copy, so one valid file can serve several cases. The array must not be empty.
	TArray<uint8> WithFirstByte(TArray<uint8> Bytes, uint8 Value)
	{
		Bytes[0] = Value;
		return Bytes;
	}

	const TCHAR* FormatName(EImageFormat Format)
	{
		switch (Format)
		{
		case EImageFormat::PNG: return TEXT("PNG");
		case EImageFormat::JPEG: return TEXT("JPEG");
		case EImageFormat::BMP: return TEXT("BMP");
		default: return TEXT("Invalid");
		}
	}
}

TEST(ImageWrapper, EachFormatRoundTripsItsPixels)
{
	struct FCase { EImageFormat Format; int32 Tolerance; };
	// JPEG is lossy: a smooth pattern at the default quality stays within a few levels.
	const FCase Cases[] = {{EImageFormat::PNG, 0}, {EImageFormat::BMP, 0}, {EImageFormat::JPEG, 12}};
	// Neither side is a multiple of 8, so JPEG's 8 x 8 blocks overhang the image at the right and
	// bottom edges.
	const int32 Width = 37;
	const int32 Height = 21;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(FormatName(Case.Format));
		// JPEG has no alpha channel, so its pattern is opaque. The other two use 200, which shows
		// that alpha is stored and not just filled with 255.
		const TArray<uint8> Pixels = MakePattern(Width, Height, Case.Format == EImageFormat::JPEG ? 255 : 200);
		const TArray64<uint8> Encoded = Encode(Case.Format, Pixels, Width, Height);
		ASSERT_GT(Encoded.Num(), 0);
		EXPECT_EQ(GetImageWrapperModule().DetectImageFormat(Encoded.GetData(), Encoded.Num()), Case.Format);

		TSharedPtr<IImageWrapper> Decoder = GetImageWrapperModule().CreateImageWrapper(Case.Format);
		ASSERT_TRUE(Decoder->SetCompressed(Encoded.GetData(), Encoded.Num()));
		EXPECT_EQ(Decoder->GetWidth(), Width);
		EXPECT_EQ(Decoder->GetHeight(), Height);
		TArray64<uint8> Bgra;
		ASSERT_TRUE(Decoder->GetRaw(ERGBFormat::BGRA, 8, Bgra));
		EXPECT_LE(MaxDifference(Bgra, Pixels), Case.Tolerance);

		// The same decoded image asked for in the other channel order: red and blue trade places,
		// and alpha stays where it is.
		TArray64<uint8> Rgba;
		ASSERT_TRUE(Decoder->GetRaw(ERGBFormat::RGBA, 8, Rgba));
		ASSERT_EQ(Rgba.Num(), Bgra.Num());
		EXPECT_EQ(Rgba[0], Bgra[2]);
		EXPECT_EQ(Rgba[2], Bgra[0]);
		EXPECT_EQ(Rgba[3], Bgra[3]);
	}
}

TEST(ImageWrapper, RgbaInputIsStoredAsBgraAndJpegQualityIsHonoured)
{
	const TArray<uint8> Rgba = {10, 20, 30, 40};
	TSharedPtr<IImageWrapper> Png = GetImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
	ASSERT_TRUE(Png->SetRaw(Rgba.GetData(), Rgba.Num(), 1, 1, ERGBFormat::RGBA, 8));
	TArray64<uint8> Bgra;
	ASSERT_TRUE(Png->GetRaw(ERGBFormat::BGRA, 8, Bgra));
	// Input red 10 and blue 30 swap positions, while green 20 and alpha 40 stay.
	EXPECT_EQ(Bgra, (TArray<uint8>{30, 20, 10, 40}));

	const TArray<uint8> Noise = [] {
		TArray<uint8> Pixels = MakePattern(64, 64);
		for (int32 Index = 0; Index < Pixels.Num(); ++Index)
		{
			// The product wraps modulo 2^32 and its top byte acts as noise: index 1 gives 0x9E. A
			// smooth pattern has little detail for a low quality setting to discard, so noise
			// makes the size difference below clear.
			Pixels[Index] = static_cast<uint8>(Pixels[Index] ^ ((Index * 2654435761u) >> 24));
		}
		return Pixels;
	}();
	EXPECT_LT(Encode(EImageFormat::JPEG, Noise, 64, 64, 10).Num(), Encode(EImageFormat::JPEG, Noise, 64, 64, 95).Num());
}

TEST(ImageWrapper, RefusesRequestsItCannotServe)
{
	FLogCapture Log;
	TSharedPtr<IImageWrapper> Wrapper = GetImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
	TArray64<uint8> Out;
	// A new wrapper holds nothing, so both reading pixels and encoding must fail here.
	EXPECT_FALSE(Wrapper->GetRaw(ERGBFormat::BGRA, 8, Out)) << "no image set";
	EXPECT_EQ(Wrapper->GetCompressed(0).Num(), 0);

	const TArray<uint8> Pixels = MakePattern(4, 4);
	// 4 x 4 pixels of 4 bytes need 64 bytes, and this call offers 63.
	EXPECT_FALSE(Wrapper->SetRaw(Pixels.GetData(), Pixels.Num() - 1, 4, 4, ERGBFormat::BGRA, 8)) << "too few bytes";
	EXPECT_FALSE(Wrapper->SetRaw(Pixels.GetData(), Pixels.Num(), 4, 4, ERGBFormat::BGRA, 16)) << "unsupported depth";
	EXPECT_FALSE(Wrapper->SetRaw(Pixels.GetData(), Pixels.Num(), 0, 4, ERGBFormat::BGRA, 8)) << "no width";
	// A valid image is set first, so the next two refusals can only come from the requested depth
	// and format.
	ASSERT_TRUE(Wrapper->SetRaw(Pixels.GetData(), Pixels.Num(), 4, 4, ERGBFormat::BGRA, 8));
	EXPECT_FALSE(Wrapper->GetRaw(ERGBFormat::BGRA, 16, Out));
	EXPECT_FALSE(Wrapper->GetRaw(ERGBFormat::Invalid, 8, Out));
	EXPECT_EQ(GetImageWrapperModule().CreateImageWrapper(EImageFormat::Invalid), nullptr);
	// Eight calls are refused above, and at least six warnings must come from them.
	EXPECT_GE(Log.Num(ELogVerbosity::Warning), 6);
}

TEST(ImageWrapper, DetectsTheFormatFromTheFirstBytes)
{
	struct FCase { std::vector<uint8> Bytes; EImageFormat Expected; };
	// Short inputs mark how much each format needs: all 8 signature bytes for PNG, FF D8 FF for
	// JPEG and two letters for BMP. PNG cut to 7 bytes and JPEG cut to 2 must stay undetected.
	const FCase Cases[] = {
		{{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0}, EImageFormat::PNG},
		{{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A}, EImageFormat::Invalid},
		{{0xFF, 0xD8, 0xFF, 0xE0}, EImageFormat::JPEG},
		{{0xFF, 0xD8}, EImageFormat::Invalid},
		{{'B', 'M'}, EImageFormat::BMP},
		{{'<', 'h', 't', 'm', 'l', '>'}, EImageFormat::Invalid},
		{{}, EImageFormat::Invalid},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::PrintToString(Case.Bytes));
		EXPECT_EQ(GetImageWrapperModule().DetectImageFormat(Case.Bytes.data(), static_cast<int64>(Case.Bytes.size())), Case.Expected);
	}
	// A null pointer must be turned down even though the size claims 8 readable bytes.
	EXPECT_EQ(GetImageWrapperModule().DetectImageFormat(nullptr, 8), EImageFormat::Invalid);
}

TEST(ImageWrapper, BmpRowsReadInEitherDirectionAndDepth)
{
	// Top row: blue, green; bottom row: red, white (file bytes are blue, green, red[, alpha]).
	const std::vector<uint8> Top32 = {255, 0, 0, 255, 0, 255, 0, 128};
	const std::vector<uint8> Bottom32 = {0, 0, 255, 64, 255, 255, 255, 255};
	// 24-bit rows of two pixels are 6 bytes, padded to 8.
	const std::vector<uint8> Top24 = {255, 0, 0, 0, 255, 0, 0, 0};
	const std::vector<uint8> Bottom24 = {0, 0, 255, 255, 255, 255, 0, 0};
	// Takes the first row by value, so appending to it leaves the shared row vectors intact for
	// the other cases.
	auto Join = [](std::vector<uint8> A, const std::vector<uint8>& B) { A.insert(A.end(), B.begin(), B.end()); return A; };

	struct FCase { const char* Name; TArray<uint8> File; TArray<uint8> Expected; };
	// Expected pixels are listed top row first, so bottom-up files get their rows joined in
	// reverse. 24-bit pixels gain an alpha of 255. A 32-bit file counts as opaque only if its
	// alpha bytes are all zero: {1, 2, 3, 0} alone reads as alpha 255, but a 9 in the second row
	// keeps the 0 in the first. A decoder therefore can't settle alpha row by row.
	const FCase Cases[] = {
		{"32-bit top-down", MakeBmp(2, -2, 32, Join(Top32, Bottom32)), {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64, 255, 255, 255, 255}},
		{"32-bit bottom-up", MakeBmp(2, 2, 32, Join(Bottom32, Top32)), {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64, 255, 255, 255, 255}},
		{"24-bit bottom-up, padded rows", MakeBmp(2, 2, 24, Join(Bottom24, Top24)), {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255}},
		{"32-bit with every alpha zero is opaque", MakeBmp(1, 1, 32, {1, 2, 3, 0}), {1, 2, 3, 255}},
		{"32-bit with an alpha set in the last row only keeps every alpha", MakeBmp(1, -2, 32, {1, 2, 3, 0, 4, 5, 6, 9}), {1, 2, 3, 0, 4, 5, 6, 9}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		TSharedPtr<IImageWrapper> Wrapper = GetImageWrapperModule().CreateImageWrapper(EImageFormat::BMP);
		ASSERT_TRUE(Wrapper->SetCompressed(Case.File.GetData(), Case.File.Num()));
		TArray64<uint8> Pixels;
		ASSERT_TRUE(Wrapper->GetRaw(ERGBFormat::BGRA, 8, Pixels));
		EXPECT_EQ(Pixels, Case.Expected);
	}
}

TEST(ImageWrapper, RejectsBrokenInputCleanly)
{
	const TArray<uint8> Pixels = MakePattern(16, 16);
	const TArray<uint8> Png = ToArray(Encode(EImageFormat::PNG, Pixels, 16, 16));
	const TArray<uint8> Jpeg = ToArray(Encode(EImageFormat::JPEG, Pixels, 16, 16));
	const TArray<uint8> Bmp = ToArray(Encode(EImageFormat::BMP, Pixels, 16, 16));
	// The bitmaps below are copies of one valid file with one header field overwritten: width at
	// offset 18, pixel offset at 10, header size at 14, height at 22, compression at 30.
	TArray<uint8> HugeBmp = Bmp;
	WriteU32(HugeBmp, 18, 1000000);
	TArray<uint8> BmpPixelsPastEnd = Bmp;
	// An offset equal to the file size puts the first pixel just past the last byte, the smallest
	// value with no pixel data left.
	WriteU32(BmpPixelsPastEnd, 10, static_cast<uint32>(Bmp.Num()));
	TArray<uint8> BmpNegativeOffset = Bmp;
	// Read as a signed 32-bit number this is -16, which would pass a check that only compares it
	// with the file size.
	WriteU32(BmpNegativeOffset, 10, 0xFFFFFFF0u);
	TArray<uint8> BmpHugeHeader = Bmp;
	WriteU32(BmpHugeHeader, 14, 0xFFFFFFF0u);
	TArray<uint8> BmpMinimumHeight = Bmp;
	// INT32_MIN has no positive counterpart in 32 bits, so negating it to get a top-down row count
	// would overflow.
	WriteU32(BmpMinimumHeight, 22, 0x80000000u);
	TArray<uint8> BmpCompressed = Bmp;
	WriteU32(BmpCompressed, 30, 1);

	struct FCase { const char* Name; EImageFormat Format; TArray<uint8> Bytes; };
	const FCase Cases[] = {
		{"empty PNG", EImageFormat::PNG, {}},
		{"empty JPEG", EImageFormat::JPEG, {}},
		{"empty BMP", EImageFormat::BMP, {}},
		{"truncated PNG", EImageFormat::PNG, Truncated(Png)},
		{"truncated JPEG", EImageFormat::JPEG, Truncated(Jpeg)},
		{"truncated BMP", EImageFormat::BMP, Truncated(Bmp)},
		{"PNG with a wrong signature", EImageFormat::PNG, WithFirstByte(Png, 0x88)},
		{"JPEG with a wrong signature", EImageFormat::JPEG, WithFirstByte(Jpeg, 0x00)},
		{"BMP with a wrong signature", EImageFormat::BMP, WithFirstByte(Bmp, 'X')},
		{"JPEG bytes given to PNG", EImageFormat::PNG, Jpeg},
		{"PNG bytes given to JPEG", EImageFormat::JPEG, Png},
		{"PNG 100000 pixels wide", EImageFormat::PNG, WithPngWidth(Png, 100000)},
		{"PNG 2^31 pixels wide", EImageFormat::PNG, WithPngWidth(Png, 0x80000000u)},
		{"JPEG of 65535 x 65535", EImageFormat::JPEG, WithHugeJpegFrame(Jpeg)},
		{"BMP a million pixels wide", EImageFormat::BMP, HugeBmp},
		{"BMP pixels past the end", EImageFormat::BMP, BmpPixelsPastEnd},
		{"BMP pixel offset near 4 GiB", EImageFormat::BMP, BmpNegativeOffset},
		{"BMP header near 4 GiB long", EImageFormat::BMP, BmpHugeHeader},
		{"BMP height of INT32_MIN", EImageFormat::BMP, BmpMinimumHeight},
		{"BMP run-length compressed", EImageFormat::BMP, BmpCompressed},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A new capture for each case, so every refusal has to log its own warning and can't lean
		// on an earlier one.
		FLogCapture Log;
		TSharedPtr<IImageWrapper> Wrapper = GetImageWrapperModule().CreateImageWrapper(Case.Format);
		EXPECT_FALSE(Wrapper->SetCompressed(Case.Bytes.GetData(), Case.Bytes.Num()));
		// Size and pixels must both be unavailable after a refusal, so a caller that ignores the
		// result still gets no image.
		EXPECT_EQ(Wrapper->GetWidth(), 0);
		TArray64<uint8> Raw;
		EXPECT_FALSE(Wrapper->GetRaw(ERGBFormat::BGRA, 8, Raw));
		EXPECT_GE(Log.Num(ELogVerbosity::Warning), 1);
	}
}

TEST(ImageWrapper, OneWrapperDecodesImageAfterImageOfAnySize)
{
	struct FImage { int32 Width; int32 Height; uint8 Alpha; };
	// Sizes shrink and grow between images, and 64 x 32 comes back with another alpha, so buffers
	// or pixels left from an earlier image would show up in the comparison.
	const FImage Images[] = {{64, 32, 255}, {3, 2, 128}, {64, 32, 7}, {128, 40, 255}, {1, 1, 200}};
	TSharedPtr<IImageWrapper> Wrapper = GetImageWrapperModule().CreateImageWrapper(EImageFormat::BMP);
	// The output array is reused as well, so GetRaw has to replace its contents and size each
	// time.
	TArray64<uint8> Raw;
	for (const FImage& Image : Images)
	{
		SCOPED_TRACE(testing::Message() << Image.Width << " x " << Image.Height << " alpha " << int32(Image.Alpha));
		const TArray<uint8> Pixels = MakePattern(Image.Width, Image.Height, Image.Alpha);
		const TArray64<uint8> Bmp = Encode(EImageFormat::BMP, Pixels, Image.Width, Image.Height);
		ASSERT_TRUE(Wrapper->SetCompressed(Bmp.GetData(), Bmp.Num()));
		EXPECT_EQ(Wrapper->GetWidth(), Image.Width);
		EXPECT_EQ(Wrapper->GetHeight(), Image.Height);
		ASSERT_TRUE(Wrapper->GetRaw(ERGBFormat::BGRA, 8, Raw));
		EXPECT_EQ(Raw, Pixels);
		FLogCapture Log;
		// 20 bytes end inside the 54 bytes of headers. The failure must clear the image just
		// decoded, and the next round shows that the wrapper still works afterwards.
		EXPECT_FALSE(Wrapper->SetCompressed(Bmp.GetData(), 20)) << "a broken file between two images";
		EXPECT_EQ(Wrapper->GetWidth(), 0);
	}
}

TEST(ImageWrapper, AFailedDecodeForgetsThePreviousImage)
{
	const TArray<uint8> Pixels = MakePattern(8, 8);
	const TArray64<uint8> Png = Encode(EImageFormat::PNG, Pixels, 8, 8);
	TSharedPtr<IImageWrapper> Wrapper = GetImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
	ASSERT_TRUE(Wrapper->SetCompressed(Png.GetData(), Png.Num()));
	FLogCapture Log;
	// Cuts off the 12-byte end chunk and the 8 bytes before it. The header is still intact, so the
	// decoder meets the damage only after it could have learned the new size.
	EXPECT_FALSE(Wrapper->SetCompressed(Png.GetData(), Png.Num() - 20));
	TArray64<uint8> Raw;
	EXPECT_FALSE(Wrapper->GetRaw(ERGBFormat::BGRA, 8, Raw));
	EXPECT_EQ(Wrapper->GetHeight(), 0);
}

namespace
{
	// Returns the suite's root, or an empty path, which makes the test skip, when the directory
	// macro is undefined or there is no png folder.
	std::filesystem::path FindPngSuite()
	{
#ifdef QV_SHARED_TESTDATA_DIR
		const std::filesystem::path Root = std::filesystem::path(QV_SHARED_TESTDATA_DIR) / "PngSuite";
		std::error_code Error;
		// The overload with an error code answers false for a missing folder instead of throwing.
		if (std::filesystem::is_directory(Root / "png", Error))
		{
			return Root;
		}
#endif
		return {};
	}

	// Binary mode keeps the bytes as they are on disk. A file that can't be opened reads as an
	// empty string.
	std::string ReadFile(const std::filesystem::path& Path)
	{
		std::ifstream Stream(Path, std::ios::binary);
		return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
	}

	/** The flat array of numbers of an expected-pixels file. */
	std::vector<int32> ReadNumbers(const std::filesystem::path& Path)
	{
		const std::string Text = ReadFile(Path);
		std::vector<int32> Numbers;
		// Collects each run of digits and steps over everything else, so "[12, 255]" gives 12 and
		// 255. Signs and decimal points are dropped too, so this suits only whole numbers from
		// zero up that fit an int32.
		for (size_t Index = 0; Index < Text.size();)
		{
			// The cast matters because isdigit is undefined for negative values, which a plain
			// char can hold.
			if (std::isdigit(static_cast<unsigned char>(Text[Index])))
			{
				size_t End = Index;
				int32 Value = 0;
				while (End < Text.size() && std::isdigit(static_cast<unsigned char>(Text[End])))
				{
					Value = Value * 10 + (Text[End++] - '0');
				}
				Numbers.push_back(Value);
				Index = End;
			}
			else
			{
				++Index;
			}
		}
		return Numbers;
	}
}

// The PNG conformance suite: files named x* are corrupt and must be refused; every other one must decode
// to the suite's expected RGBA samples (16-bit files reduced to 8 bits, which may round differently by one).
TEST(ImageWrapper, PngSuiteDecodesOrFailsCleanly)
{
	const std::filesystem::path Suite = FindPngSuite();
	if (Suite.empty())
	{
		GTEST_SKIP() << "PngSuite not found under the shared test data";
	}
	std::vector<std::filesystem::path> Files;
	for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Suite / "png"))
	{
		if (Entry.is_regular_file() && Entry.path().extension() == ".png")
		{
			Files.push_back(Entry.path());
		}
	}
	// Directory iteration has no fixed order; sorting makes runs and their failure output
	// comparable.
	std::sort(Files.begin(), Files.end());
	// Without this, an empty folder would pass with nothing checked.
	ASSERT_FALSE(Files.empty());

	FLogCapture Log;
	for (const std::filesystem::path& File : Files)
	{
		const std::string Name = File.stem().string();
		SCOPED_TRACE(Name);
		const std::string Bytes = ReadFile(File);
		TSharedPtr<IImageWrapper> Wrapper = GetImageWrapperModule().CreateImageWrapper(EImageFormat::PNG);
		const bool bDecoded = Wrapper->SetCompressed(Bytes.data(), static_cast<int64>(Bytes.size()));
		if (Name[0] == 'x')
		{
			EXPECT_FALSE(bDecoded);
			continue;
		}
		ASSERT_TRUE(bDecoded);
		TArray64<uint8> Rgba;
		ASSERT_TRUE(Wrapper->GetRaw(ERGBFormat::RGBA, 8, Rgba));

		// Samples already reduced to 8 bits are preferred when the suite has them, and their
		// presence also marks the file as 16-bit.
		const std::filesystem::path Reduced = Suite / "json" / (Name + "_to8.json");
		const bool bSixteenBit = std::filesystem::exists(Reduced);
		const std::filesystem::path ExpectedFile = bSixteenBit ? Reduced : Suite / "json" / (Name + ".json");
		// With no expected samples on disk, a successful decode is all that can be checked.
		if (!std::filesystem::exists(ExpectedFile))
		{
			continue;
		}
		std::vector<int32> Expected = ReadNumbers(ExpectedFile);
		// The comparison loop indexes both arrays up to Expected's size, so a mismatch has to stop
		// the test first.
		ASSERT_EQ(static_cast<size_t>(Rgba.Num()), Expected.size());
		// Some 16-bit files come with their 16-bit samples only.
		const bool bSixteenBitSamples = !Expected.empty() && *std::max_element(Expected.begin(), Expected.end()) > 255;
		if (bSixteenBitSamples)
		{
			for (int32& Sample : Expected)
			{
				// Scales 0..65535 to 0..255, with half the divisor added to round to nearest:
				// 32768 becomes 8388607 / 65535 = 128. The largest intermediate value, 16744192,
				// fits an int32.
				Sample = (Sample * 255 + 32767) / 65535;
			}
		}
		int32 MaxDiff = 0;
		for (size_t Index = 0; Index < Expected.size(); ++Index)
		{
			MaxDiff = std::max(MaxDiff, std::abs(Rgba[static_cast<int32>(Index)] - Expected[Index]));
		}
		// Only 16-bit sources may be off by one; 8-bit files must match exactly.
		EXPECT_LE(MaxDiff, bSixteenBit || bSixteenBitSamples ? 1 : 0);
	}
}
