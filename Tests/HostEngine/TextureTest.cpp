/*
 * Checks how textures get their pixels: created empty in memory, imported from an image file or
 * buffer, or loaded as content with an image beside the package. The fixture writes files into the
 * test's project directory, the engine call under test turns them into a texture, and the pixels
 * of mip 0 are read back under a bulk data lock for comparison. The lock is exclusive, so each
 * reader has to unlock before the next one starts. Log captures are scoped around the calls whose
 * messages are counted.
 */
#include "CoreMinimal.h"
#include "EngineFixture.h"
#include "Engine/Texture2D.h"
#include "ImageTestPixels.h"
#include "ImageUtils.h"
#include "Kismet/KismetRenderingLibrary.h"
#include "Logging/HostEngineLog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace ImageTest;

namespace
{
	class TextureTest : public FEngineFixture
	{
	protected:
		// Writes the bytes under the project directory and returns the full path. The stream
		// closes when it goes out of scope, so the file is complete once the caller has the path.
		// No folder is created: a name with a subfolder needs that folder to exist already. An
		// empty array gives an empty file.
		FString WriteFile(const FString& Name, const TArray64<uint8>& Bytes) const
		{
			const FString Path = GetProjectDir() / Name;
			std::ofstream File(Path.ToStdString(), std::ios::binary | std::ios::trunc);
			File.write(reinterpret_cast<const char*>(Bytes.GetData()), Bytes.Num());
			return Path;
		}

		// Copies mip 0 into an array of its own, because the locked pointer may not be used after
		// Unlock. The texture needs platform data and the mip must not be locked by the caller.
		static TArray<uint8> ReadPixels(UTexture2D* Texture)
		{
			FByteBulkData& BulkData = Texture->GetPlatformData()->Mips[0].BulkData;
			const uint8* Data = static_cast<const uint8*>(BulkData.Lock(LOCK_READ_ONLY));
			TArray<uint8> Pixels(Data, static_cast<int32>(BulkData.GetBulkDataSize()));
			BulkData.Unlock();
			return Pixels;
		}
	};
}

TEST_F(TextureTest, TransientTexturesHaveSaneSizesOnly)
{
	struct FCase { int32 SizeX; int32 SizeY; EPixelFormat Format; bool bCreated; };
	constexpr int32 Max = UTexture2D::MaxTextureDimension;
	constexpr int32 IntMax = std::numeric_limits<int32>::max();
	// The sizes sit on both sides of each limit. 65536 x 65536 at 4 bytes a pixel is 2^34 bytes,
	// which wraps to 0 in 32 bits, so a size check done in int32 would let it through.
	const FCase Cases[] = {
		{1, 1, PF_B8G8R8A8, true},
		{Max, 1, PF_B8G8R8A8, true},
		{3, 5, PF_G8, true},
		{0, 1, PF_B8G8R8A8, false},
		{1, 0, PF_B8G8R8A8, false},
		{-4, 4, PF_B8G8R8A8, false},
		{4, -4, PF_B8G8R8A8, false},
		{Max + 1, 1, PF_B8G8R8A8, false},
		{1, Max + 1, PF_B8G8R8A8, false},
		{IntMax, IntMax, PF_B8G8R8A8, false},
		{65536, 65536, PF_B8G8R8A8, false},
		{4, 4, PF_Unknown, false},
	};
	FLogCapture Log;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.SizeX << " x " << Case.SizeY << " format " << static_cast<int32>(Case.Format));
		UTexture2D* Texture = UTexture2D::CreateTransient(Case.SizeX, Case.SizeY, Case.Format);
		// Both outcomes are asserted here, so a refused case can skip the size checks below
		// without hiding a failure.
		ASSERT_EQ(Texture != nullptr, Case.bCreated);
		if (!Texture)
		{
			continue;
		}
		EXPECT_EQ(Texture->GetSizeX(), Case.SizeX);
		EXPECT_EQ(Texture->GetSizeY(), Case.SizeY);
		EXPECT_EQ(Texture->GetPixelFormat(), Case.Format);
		EXPECT_TRUE(Texture->HasAnyFlags(RF_Transient));
		const FTexture2DMipMap& Mip = Texture->GetPlatformData()->Mips[0];
		EXPECT_EQ(Mip.SizeX, Case.SizeX);
		EXPECT_EQ(Mip.SizeY, Case.SizeY);
		// One factor is widened first, so the whole product is computed in 64 bits.
		EXPECT_EQ(Mip.BulkData.GetBulkDataSize(), static_cast<int64>(Case.SizeX) * Case.SizeY * GetPixelFormatBytes(Case.Format));
	}
	EXPECT_TRUE(Log.ContainsMessage(TEXT("Invalid parameters specified for UTexture2D::CreateTransient()")));
}

TEST_F(TextureTest, NewPixelsStartZeroedAtEverySize)
{
	// Small textures, ones with memory of their own, and ones large enough for huge pages.
	struct FCase { int32 SizeX; int32 SizeY; };
	const FCase Cases[] = {{1, 1}, {255, 255}, {256, 256}, {1200, 1650}, {UTexture2D::MaxTextureDimension, 1}, {2048, 2048}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.SizeX << " x " << Case.SizeY);
		UTexture2D* Texture = UTexture2D::CreateTransient(Case.SizeX, Case.SizeY, PF_B8G8R8A8);
		ASSERT_NE(Texture, nullptr);
		FByteBulkData& BulkData = Texture->GetPlatformData()->Mips[0].BulkData;
		const size_t Bytes = static_cast<size_t>(BulkData.GetBulkDataSize());
		uint8* Data = static_cast<uint8*>(BulkData.Lock(LOCK_READ_WRITE));
		ASSERT_NE(Data, nullptr);
		EXPECT_EQ(Data[0], 0);
		// Comparing the block with itself shifted by one byte proves that each byte equals the
		// next. As byte 0 is zero, all of them are.
		EXPECT_TRUE(Bytes == 1 || std::memcmp(Data, Data + 1, Bytes - 1) == 0);
		// Filling the memory with a non-zero value first makes a resize that keeps old contents
		// visible.
		std::memset(Data, 0x5A, Bytes);
		BulkData.Unlock();
		// A resize gives zeroed memory again, whichever way the size goes.
		for (const int64 NewBytes : {static_cast<int64>(Bytes) / 2 + 1, static_cast<int64>(Bytes) * 2, int64(0)})
		{
			// For a 1 x 1 texture of 4 bytes the sizes are 3, 8 and 0. They derive from the
			// original size, not from the previous step.
			ASSERT_TRUE(BulkData.Realloc(NewBytes));
			EXPECT_EQ(BulkData.GetBulkDataSize(), NewBytes);
			const uint8* Resized = static_cast<const uint8*>(BulkData.Lock(LOCK_READ_ONLY));
			// Size 0 has no byte to look at, so the test comes before the indexing. Otherwise the
			// first and last byte stand for the block.
			EXPECT_TRUE(NewBytes == 0 || (Resized[0] == 0 && Resized[NewBytes - 1] == 0));
			BulkData.Unlock();
		}
	}
}

TEST_F(TextureTest, MipPixelsPersistAcrossLocksAndOneLockAtATime)
{
	UTexture2D* Texture = UTexture2D::CreateTransient(2, 2, PF_B8G8R8A8, FName(TEXT("Pixels")));
	ASSERT_NE(Texture, nullptr);
	EXPECT_EQ(Texture->GetName(), FString(TEXT("Pixels")));
	FByteBulkData& BulkData = Texture->GetPlatformData()->Mips[0].BulkData;

	uint8* Data = static_cast<uint8*>(BulkData.Lock(LOCK_READ_WRITE));
	ASSERT_NE(Data, nullptr);
	EXPECT_EQ(Data[0], 0) << "new textures start zeroed";
	{
		// The capture ends with this block, so the single error counted is the one from the
		// refused lock. The first lock stays valid and is written through afterwards.
		FLogCapture Log;
		EXPECT_EQ(BulkData.Lock(LOCK_READ_ONLY), nullptr) << "a second lock is refused";
		EXPECT_EQ(Log.Num(ELogVerbosity::Error), 1);
	}
	// 2 x 2 pixels at 4 bytes each make 16 bytes.
	std::memset(Data, 0xAB, 16);
	BulkData.Unlock();
	EXPECT_FALSE(BulkData.IsLocked());
	EXPECT_EQ(ReadPixels(Texture), TArray<uint8>(std::vector<uint8>(16, 0xAB).data(), 16));

	EXPECT_EQ(Texture->GetResourceUpdateCount(), 0);
	// The count follows the calls, not changes to the pixels: two updates in a row count as two.
	Texture->UpdateResource();
	Texture->UpdateResource();
	EXPECT_EQ(Texture->GetResourceUpdateCount(), 2);
}

TEST_F(TextureTest, ImportTellsTheFormatByContentNotExtension)
{
	const TArray<uint8> Pixels = MakePattern(5, 3, 77);
	struct FCase { const TCHAR* Name; EImageFormat Format; int32 Tolerance; };
	// PNG and BMP are lossless and must match exactly. JPEG is lossy, and a tolerance of 255, the
	// largest difference two bytes can have, accepts whatever values it decodes to.
	const FCase Cases[] = {
		{TEXT("png-named.jpg"), EImageFormat::PNG, 0},
		{TEXT("bitmap.png"), EImageFormat::BMP, 0},
		{TEXT("photo-without-extension"), EImageFormat::JPEG, 255},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Path = WriteFile(Case.Name, Encode(Case.Format, Pixels, 5, 3));
		UTexture2D* Texture = FImageUtils::ImportFileAsTexture2D(Path);
		ASSERT_NE(Texture, nullptr);
		EXPECT_EQ(Texture->GetSizeX(), 5);
		EXPECT_EQ(Texture->GetSizeY(), 3);
		EXPECT_EQ(Texture->GetPixelFormat(), PF_B8G8R8A8);
		EXPECT_TRUE(Texture->HasAnyFlags(RF_Transient));
		EXPECT_EQ(Texture->GetResourceUpdateCount(), 1);
		EXPECT_LE(MaxDifference(ReadPixels(Texture), Pixels), Case.Tolerance);

		UTexture2D* ViaBlueprint = UKismetRenderingLibrary::ImportFileAsTexture2D(GetGameWorld(), Path);
		ASSERT_NE(ViaBlueprint, nullptr);
		// The same path imported twice gives two separate textures with equal pixels.
		EXPECT_NE(ViaBlueprint, Texture);
		EXPECT_EQ(ReadPixels(ViaBlueprint), ReadPixels(Texture));
	}
}

TEST_F(TextureTest, ImportOfMissingOrUndecodableFilesGivesNull)
{
	const TArray<uint8> Pixels = MakePattern(4, 4);
	const TArray64<uint8> Png = Encode(EImageFormat::PNG, Pixels, 4, 4);
	// The length is 22 characters, so the string's terminating zero is not part of the file.
	const TArray64<uint8> Html(reinterpret_cast<const uint8*>("<html>Not Found</html>"), 22);
	// A PNG ends with a 12 byte IEND chunk. Cutting 10 bytes damages that chunk alone, so even a
	// file with all its pixel data must be refused.
	const FString Truncated = WriteFile(TEXT("truncated.png"), TArray64<uint8>(Png.GetData(), Png.Num() - 10));
	const FString ErrorPage = WriteFile(TEXT("error-page.png"), Html);
	const FString Empty = WriteFile(TEXT("empty.png"), TArray64<uint8>());

	FLogCapture Log;
	for (const FString& Path : {GetProjectDir() / TEXT("missing.png"), Truncated, ErrorPage, Empty})
	{
		SCOPED_TRACE(*Path);
		EXPECT_EQ(FImageUtils::ImportFileAsTexture2D(Path), nullptr);
		EXPECT_EQ(UKismetRenderingLibrary::ImportFileAsTexture2D(nullptr, Path), nullptr);
	}
	EXPECT_EQ(FImageUtils::ImportBufferAsTexture2D(TArray<uint8>()), nullptr);
	// Four paths, each imported in two ways, give at least 8 warnings. The empty buffer may add
	// its own, hence no exact count.
	EXPECT_GE(Log.Num(ELogVerbosity::Warning), 8);
}

TEST_F(TextureTest, AContentTextureTakesItsPixelsFromTheImageBesideItsPackage)
{
	const TArray<uint8> Pixels = MakePattern(5, 3, 200);
	const TArray64<uint8> Html(reinterpret_cast<const uint8*>("<html>Not Found</html>"), 22);
	struct FCase
	{
		const TCHAR* Name;
		/** The image beside the package; none when empty. */
		TArray64<uint8> Image;
		int32 SizeX;
		bool bError;
	};
	const FCase Cases[] = {
		{TEXT("T_Pattern"), Encode(EImageFormat::PNG, Pixels, 5, 3), 5, false},
		{TEXT("T_WithoutPixels"), TArray64<uint8>(), 0, false},
		{TEXT("T_Damaged"), Html, 0, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// The package goes first because WriteFile below relies on the Icons folder being there.
		ASSERT_TRUE(WriteContentPackage(FString(TEXT("Icons/")) + Case.Name, TEXT(R"({ "Class": "/Script/Engine.Texture2D" })")));
		// The / operator binds tighter than +, so the extension is joined to the file name and not
		// added as another path part.
		const FString ImageFile = GetProjectDir() / TEXT("Content/Icons") / Case.Name + TEXT(".png");
		if (Case.Image.Num() > 0)
		{
			WriteFile(FString(TEXT("Content/Icons/")) + Case.Name + TEXT(".png"), Case.Image);
		}
		FLogCapture Log;
		UTexture2D* Texture = LoadObject<UTexture2D>(nullptr, *FString::Printf(TEXT("/Game/Icons/%s.%s"), Case.Name, Case.Name));
		ASSERT_NE(Texture, nullptr);
		EXPECT_EQ(Texture->GetSizeX(), Case.SizeX);
		EXPECT_FALSE(Texture->HasAnyFlags(RF_Transient));
		if (Case.SizeX > 0)
		{
			EXPECT_EQ(Texture->GetSizeY(), 3);
			EXPECT_EQ(ReadPixels(Texture), Pixels);
			EXPECT_EQ(Texture->GetResourceUpdateCount(), 1);
		}
		else
		{
			// Without pixels the texture still loads but has no platform data, so ReadPixels must
			// not be called on it.
			EXPECT_EQ(Texture->GetPlatformData(), nullptr);
		}
		// A missing image is accepted silently; an image that cannot be decoded is reported once.
		EXPECT_EQ(Log.Num(ELogVerbosity::Error), Case.bError ? 1 : 0);
		if (Case.bError)
		{
			EXPECT_TRUE(Log.ContainsMessage(ImageFile + TEXT(": the pixels of /Game/Icons/T_Damaged.T_Damaged cannot be read; the texture has none")))
				<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		}
	}
}
