/*
 * Exports textures to image files through the write queue, then decodes the files to check what
 * reached the disk. ExportToDisk starts a write, and its completion runs later on the game thread,
 * when the test calls Flush or ProcessCompletions or ticks the engine; a synchronous write
 * completes within the call. The fixture's options append each result to Outcomes, which tests
 * clear between cases. The tests also cover overwriting, failures, files read during a write, and
 * engine exit with writes still pending.
 */
#include "CoreMinimal.h"
#include "EngineFixture.h"
#include "Engine/Texture2D.h"
#include "ImageTestPixels.h"
#include "ImageWriteBlueprintLibrary.h"
#include "ImageWriteQueue.h"
#include "ImageWriteTestTypes.h"
#include "Logging/HostEngineLog.h"
#include "TickUntil.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace ImageTest;

namespace
{
	class ImageWriteQueueTest : public FEngineFixture
	{
	protected:
		// Fills the top mip with BGRA pixels. Pixels must not hold more than Width * Height * 4
		// bytes, because the copy goes by its length. The unlock is required: exporting a texture
		// that is still locked fails.
		static UTexture2D* MakeTexture(const TArray<uint8>& Pixels, int32 Width, int32 Height)
		{
			UTexture2D* Texture = UTexture2D::CreateTransient(Width, Height, PF_B8G8R8A8);
			FByteBulkData& BulkData = Texture->GetPlatformData()->Mips[0].BulkData;
			std::memcpy(BulkData.Lock(LOCK_READ_WRITE), Pixels.GetData(), Pixels.Num());
			BulkData.Unlock();
			return Texture;
		}

		// Loads the module on first use, so tests need no setup step for the queue.
		static IImageWriteQueue& GetQueue()
		{
			return FModuleManager::LoadModuleChecked<IImageWriteQueueModule>(FName(TEXT("ImageWriteQueue"))).GetWriteQueue();
		}

		/** Options whose completion records its outcome in Outcomes. */
		FImageWriteOptions MakeOptions(EDesiredImageFormat Format, bool bOverwrite = true)
		{
			FImageWriteOptions Options;
			Options.Format = Format;
			Options.bOverwriteFile = bOverwrite;
			// The callback holds a pointer to the fixture, so it has to run before the fixture is
			// destroyed.
			Options.NativeOnComplete = [this](bool bSuccess) { Outcomes.push_back(bSuccess); };
			return Options;
		}

		std::filesystem::path PathOf(const FString& Relative) const { return (GetProjectDir() / Relative).ToStdString(); }

		static std::string ReadFile(const std::filesystem::path& Path)
		{
			std::ifstream Stream(Path, std::ios::binary);
			return std::string(std::istreambuf_iterator<char>(Stream), std::istreambuf_iterator<char>());
		}

		/** The file decoded as Format, or an empty array when it is not a whole image of that format. */
		static TArray64<uint8> DecodeFile(const std::filesystem::path& Path, EImageFormat Format)
		{
			const std::string Bytes = ReadFile(Path);
			TSharedPtr<IImageWrapper> Wrapper = GetImageWrapperModule().CreateImageWrapper(Format);
			TArray64<uint8> Pixels;
			// The signature is checked first and the calls short-circuit in order, so GetRaw runs
			// only after a successful SetCompressed. A missing file reads as no bytes and ends up
			// as an empty array too.
			if (GetImageWrapperModule().DetectImageFormat(Bytes.data(), static_cast<int64>(Bytes.size())) != Format ||
				!Wrapper->SetCompressed(Bytes.data(), static_cast<int64>(Bytes.size())) || !Wrapper->GetRaw(ERGBFormat::BGRA, 8, Pixels))
			{
				return {};
			}
			return Pixels;
		}

		// Lists one level only and in no fixed order, so callers compare the count or expect a
		// single name.
		static std::vector<std::string> FolderContents(const std::filesystem::path& Folder)
		{
			std::vector<std::string> Names;
			for (const std::filesystem::directory_entry& Entry : std::filesystem::directory_iterator(Folder))
			{
				Names.push_back(Entry.path().filename().string());
			}
			return Names;
		}

		// One entry per completion, in the order they ran; comparing the whole vector also catches
		// a completion that ran twice or not at all.
		std::vector<bool> Outcomes;
	};
}

TEST_F(ImageWriteQueueTest, WritesEachFormatIntoAMissingFolderAndReportsOnTheGameThread)
{
	const TArray<uint8> Pixels = MakePattern(9, 7);
	UTexture2D* Texture = MakeTexture(Pixels, 9, 7);
	struct FCase { EDesiredImageFormat Format; EImageFormat Written; const TCHAR* Name; int32 Tolerance; };
	// No step here creates Out/New, so the first export has to. JPG gets a tolerance because it is
	// lossy; the other two must match exactly.
	const FCase Cases[] = {
		{EDesiredImageFormat::PNG, EImageFormat::PNG, TEXT("Out/New/page.png"), 0},
		{EDesiredImageFormat::JPG, EImageFormat::JPEG, TEXT("Out/New/k-small.jpg"), 40},
		{EDesiredImageFormat::BMP, EImageFormat::BMP, TEXT("Out/New/page.bmp"), 0},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Outcomes.clear();
		UImageWriteBlueprintLibrary::ExportToDisk(Texture, GetProjectDir() / Case.Name, MakeOptions(Case.Format));
		// Holds even if the file is already written by now, since the result is handed over only
		// by the Flush below.
		EXPECT_TRUE(Outcomes.empty()) << "completions wait for the game thread";
		GetQueue().Flush();
		ASSERT_EQ(Outcomes, std::vector<bool>{true});
		EXPECT_LE(MaxDifference(DecodeFile(PathOf(Case.Name), Case.Written), Pixels), Case.Tolerance);
	}
	// One file per case; a leftover temporary would raise the count.
	EXPECT_EQ(FolderContents(PathOf(TEXT("Out/New"))).size(), 3u) << "no temporary files are left behind";
	EXPECT_EQ(GetQueue().GetNumPendingTasks(), 0);
}

TEST_F(ImageWriteQueueTest, RgbaTexturesAreWrittenInTheirColours)
{
	const TArray<uint8> Rgba = {10, 20, 30, 40, 50, 60, 70, 80};
	UTexture2D* Texture = UTexture2D::CreateTransient(2, 1, PF_R8G8B8A8);
	FByteBulkData& BulkData = Texture->GetPlatformData()->Mips[0].BulkData;
	std::memcpy(BulkData.Lock(LOCK_READ_WRITE), Rgba.GetData(), Rgba.Num());
	BulkData.Unlock();
	UImageWriteBlueprintLibrary::ExportToDisk(Texture, GetProjectDir() / TEXT("rgba.png"), MakeOptions(EDesiredImageFormat::PNG));
	GetQueue().Flush();
	ASSERT_EQ(Outcomes, std::vector<bool>{true});
	// The decoder returns BGRA, so the first pixel's red 10 and blue 30 change places: 10, 20, 30,
	// 40 reads back as 30, 20, 10, 40.
	EXPECT_EQ(DecodeFile(PathOf(TEXT("rgba.png")), EImageFormat::PNG), (TArray<uint8>{30, 20, 10, 40, 70, 60, 50, 80}));
}

TEST_F(ImageWriteQueueTest, TheEngineTickDeliversBothCompletions)
{
	UTexture2D* Texture = MakeTexture(MakePattern(4, 4), 4, 4);
	UImageWriteTestListener* Listener = NewObject<UImageWriteTestListener>();
	FImageWriteOptions Options = MakeOptions(EDesiredImageFormat::PNG);
	Options.OnComplete.BindDynamic(Listener, &UImageWriteTestListener::OnWritten);
	UImageWriteBlueprintLibrary::ExportToDisk(Texture, GetProjectDir() / TEXT("ticked.png"), Options);
	// There is no Flush here, so only the engine's own ticks can deliver the result.
	EXPECT_TRUE(HostTest::TickUntil(Engine, [this] { return !Outcomes.empty(); }));
	EXPECT_EQ(Outcomes, std::vector<bool>{true});
	EXPECT_EQ(Listener->Outcomes, std::vector<bool>{true});
	EXPECT_TRUE(std::filesystem::exists(PathOf(TEXT("ticked.png"))));

	// The second half relies on ticked.png from the first: with overwriting off, the existing file
	// makes the write fail, and the false result must be there when the call returns.
	Options.bAsync = false;
	Options.bOverwriteFile = false;
	Outcomes.clear();
	FLogCapture Log;
	UImageWriteBlueprintLibrary::ExportToDisk(Texture, GetProjectDir() / TEXT("ticked.png"), Options);
	EXPECT_EQ(Outcomes, std::vector<bool>{false}) << "a synchronous write completes before returning";
	// The listener keeps its own list, which isn't cleared, so it shows both results.
	EXPECT_EQ(Listener->Outcomes, (std::vector<bool>{true, false}));
}

TEST_F(ImageWriteQueueTest, TheOverwriteFlagDecidesAboutAnExistingFile)
{
	const TArray<uint8> Pixels = MakePattern(3, 3);
	UTexture2D* Texture = MakeTexture(Pixels, 3, 3);
	struct FCase { const char* Name; bool bExisting; bool bOverwrite; bool bSuccess; };
	const FCase Cases[] = {
		{"replaces an existing file", true, true, true},
		{"keeps an existing file", true, false, false},
		{"writes a new file either way", false, false, true},
	};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// A separate file for each case, so no case finds what an earlier one wrote.
		const FString Name = FString::Printf(TEXT("overwrite-%d.png"), Index++);
		if (Case.bExisting)
		{
			// The stream is a temporary that closes at the end of this statement, so the old
			// content is on disk before the export starts.
			std::ofstream(PathOf(Name), std::ios::binary) << "old";
		}
		Outcomes.clear();
		FLogCapture Log;
		UImageWriteBlueprintLibrary::ExportToDisk(Texture, GetProjectDir() / Name, MakeOptions(EDesiredImageFormat::PNG, Case.bOverwrite));
		GetQueue().Flush();
		EXPECT_EQ(Outcomes, std::vector<bool>{Case.bSuccess});
		if (Case.bSuccess)
		{
			EXPECT_EQ(DecodeFile(PathOf(Name), EImageFormat::PNG), Pixels);
		}
		else
		{
			// A refused write must leave the old bytes untouched, not truncated.
			EXPECT_EQ(ReadFile(PathOf(Name)), "old");
			EXPECT_TRUE(Log.ContainsMessage(TEXT("already exists")));
		}
	}
}

TEST_F(ImageWriteQueueTest, ReadersNeverSeeAHalfWrittenFile)
{
	// Large enough that encoding and writing take a while; a reader polls the final name meanwhile.
	const int32 Size = 1024;
	const TArray<uint8> OldPixels = MakePattern(Size, Size, 10);
	TArray<uint8> NewPixels = OldPixels;
	// Steps of 3 across 4-byte pixels reach all four channels in turn and spread the changes over
	// the whole image, so a mix of old and new rows matches neither version.
	for (int32 Index = 0; Index < NewPixels.Num(); Index += 3)
	{
		NewPixels[Index] = static_cast<uint8>(Index * 7);
	}
	const FString Target = GetProjectDir() / TEXT("Atomic/page.bmp");
	UImageWriteBlueprintLibrary::ExportToDisk(MakeTexture(OldPixels, Size, Size), Target, MakeOptions(EDesiredImageFormat::BMP));
	GetQueue().Flush();
	// The old file must be in place before polling starts, because a missing file decodes to an
	// empty array and would count as partial.
	ASSERT_EQ(Outcomes, std::vector<bool>{true});

	Outcomes.clear();
	UImageWriteBlueprintLibrary::ExportToDisk(MakeTexture(NewPixels, Size, Size), Target, MakeOptions(EDesiredImageFormat::BMP));
	int32 Reads = 0;
	while (GetQueue().GetNumPendingTasks() > 0)
	{
		const TArray64<uint8> Seen = DecodeFile(Target.ToStdString(), EImageFormat::BMP);
		ASSERT_TRUE(Seen == OldPixels || Seen == NewPixels) << "read " << Reads << " saw a partial file";
		++Reads;
		// Delivers the finished write from inside the loop. Outcomes is checked right after it
		// without a Flush, so the pending count must not reach zero before the completion has run.
		GetQueue().ProcessCompletions();
	}
	EXPECT_EQ(Outcomes, std::vector<bool>{true});
	EXPECT_EQ(DecodeFile(Target.ToStdString(), EImageFormat::BMP), NewPixels);
	EXPECT_EQ(FolderContents(PathOf(TEXT("Atomic"))), std::vector<std::string>{"page.bmp"});
}

TEST_F(ImageWriteQueueTest, FailuresReachTheCallerAsFalse)
{
	// A plain file under this name makes it impossible to create a folder for NotAFolder/page.png.
	std::ofstream(PathOf(TEXT("NotAFolder")), std::ios::binary) << "file";
	UTexture2D* Locked = UTexture2D::CreateTransient(2, 2);
	// Stays locked through the whole loop and is released only after the last case.
	Locked->GetPlatformData()->Mips[0].BulkData.Lock(LOCK_READ_WRITE);
	struct FCase { const char* Name; UTexture* Texture; FString Filename; };
	const FCase Cases[] = {
		{"no texture", nullptr, GetProjectDir() / TEXT("none.png")},
		{"a texture whose pixels are locked", Locked, GetProjectDir() / TEXT("locked.png")},
		{"a texture without pixel storage", UTexture2D::CreateTransient(2, 2, PF_G8), GetProjectDir() / TEXT("gray.png")},
		{"a folder that is a file", UTexture2D::CreateTransient(2, 2), GetProjectDir() / TEXT("NotAFolder/page.png")},
		{"no file name", UTexture2D::CreateTransient(2, 2), FString()},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Outcomes.clear();
		FLogCapture Log;
		FImageWriteOptions Options = MakeOptions(EDesiredImageFormat::PNG);
		UImageWriteBlueprintLibrary::ExportToDisk(Case.Texture, Case.Filename, Options);
		// Covers both kinds of failure, those found before anything is queued and those met while
		// writing. Either way there must be exactly one completion.
		GetQueue().Flush();
		EXPECT_EQ(Outcomes, std::vector<bool>{false});
		EXPECT_GE(Log.Num(ELogVerbosity::Error), 1);
	}
	Locked->GetPlatformData()->Mips[0].BulkData.Unlock();
}

TEST_F(ImageWriteQueueTest, EngineExitFinishesPendingWrites)
{
	UTexture2D* Texture = MakeTexture(MakePattern(256, 256), 256, 256);
	for (int32 Index = 0; Index < 8; ++Index)
	{
		UImageWriteBlueprintLibrary::ExportToDisk(Texture, GetProjectDir() / FString::Printf(TEXT("Exit/%d.png"), Index), MakeOptions(EDesiredImageFormat::PNG));
	}
	// Resolved before the exit, so the checks below need nothing from the engine.
	const std::filesystem::path Folder = PathOf(TEXT("Exit"));
	// Called without a Flush, so the exit itself has to finish whatever is still queued.
	Engine.Exit();
	EXPECT_EQ(FolderContents(Folder).size(), 8u);
	for (int32 Index = 0; Index < 8; ++Index)
	{
		// A whole image decodes to 262144 bytes, while a truncated one gives an empty array.
		EXPECT_EQ(DecodeFile(Folder / (std::to_string(Index) + ".png"), EImageFormat::PNG).Num(), 256 * 256 * 4);
	}
	// The module must be gone after the exit. GetModule only looks it up, whereas GetQueue would
	// load it again.
	EXPECT_EQ(FModuleManager::Get().GetModule(FName(TEXT("ImageWriteQueue"))), nullptr);
}
