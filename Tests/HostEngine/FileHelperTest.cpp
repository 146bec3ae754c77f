/*
 * Exercises FFileHelper and IFileManager on real files: encodings, appending, owner-only
 * permissions, replacing an existing file, symbolic links, write flags, and finding, moving,
 * copying and deleting. The tests share the FFileTest fixture, whose project directory holds the
 * files they make. Most save through the helper and then compare raw bytes, permission bits or a
 * whole directory listing, so that a wrong byte order mark, a lost mode or a leftover temporary
 * shows up. Where a save must fail, the last system error is read straight after it, before
 * another call can replace it.
 */
#include "CoreMinimal.h"
#include "FailingWritesFile.h"
#include "FilePermissions.h"
#include "HAL/FileManager.h"
#include "HAL/PlatformFileManager.h"
#include "HAL/PlatformMisc.h"
#include "Logging/HostEngineLog.h"
#include "Misc/FileHelper.h"
#include "Misc/HostEnginePaths.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
	// Google Test builds a new fixture for each test. Several tests compare the complete listing
	// of the project directory, so it has to start out empty.
	class FFileTest : public testing::Test
	{
	protected:
		// Joins without adding a separator, so it relies on GetDir() ending in a slash.
		FString Path(const TCHAR* Name) const { return Project.GetDir() + Name; }

		// Returns the file undecoded, byte order mark included. The length is passed explicitly
		// because UTF-16 text contains zero bytes that would otherwise end the string. A failed
		// load is recorded without stopping the test, since ASSERT macros need a function that
		// returns void.
		std::string Bytes(const FString& Filename) const
		{
			TArray<uint8> Data;
			EXPECT_TRUE(FFileHelper::LoadFileToArray(Data, *Filename));
			return std::string(reinterpret_cast<const char*>(Data.GetData()), size_t(Data.Num()));
		}

		// Bypasses the text encodings to put exact bytes on disk. A failed ASSERT here leaves only
		// this helper, and the calling test runs on.
		void WriteBytes(const FString& Filename, const std::string& Data) const
		{
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(TArray<uint8>(reinterpret_cast<const uint8*>(Data.data()), int32(Data.size())), *Filename));
		}

		// Lists bare names, not paths, of both files and folders. Names that start with a dot are
		// included, which is what lets the tests notice temporaries.
		TArray<FString> FilesIn(const FString& Directory) const
		{
			TArray<FString> Names;
			IFileManager::Get().FindFiles(Names, *(Directory / TEXT("*")), true, true);
			return Names;
		}

		HostEngine::FScopedTempProjectDir Project;
	};
}

TEST_F(FFileTest, SavesEachEncodingAndReadsItBack)
{
	using EEncoding = FFileHelper::EEncodingOptions;
	struct FCase { EEncoding Encoding; const TCHAR* Text; std::string Bytes; const TCHAR* ReadBack; };
	// AutoDetect keeps pure ASCII as single bytes and otherwise writes little-endian UTF-16 with a
	// mark: "Café" takes 2 + 4 * 2 = 10 bytes. U+1F600 becomes the surrogates D83D DE00, stored as
	// 3D D8 00 DE. ANSI cannot hold the accent here, so a question mark is written and read back.
	// Literals with zero bytes need an explicit length, and they are split after the mark because
	// a following "C" would be read as part of the hex escape.
	const FCase Cases[] = {
		{EEncoding::AutoDetect, TEXT("plain"), "plain", TEXT("plain")},
		{EEncoding::AutoDetect, TEXT("Caf\u00e9"), std::string("\xFF\xFE" "C\0a\0f\0\xE9\0", 10), TEXT("Caf\u00e9")},
		{EEncoding::ForceUnicode, TEXT("\U0001F600"), std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), TEXT("\U0001F600")},
		{EEncoding::ForceUTF8, TEXT("Caf\u00e9"), "\xEF\xBB\xBF" "Caf\xC3\xA9", TEXT("Caf\u00e9")},
		{EEncoding::ForceUTF8WithoutBOM, TEXT("Caf\u00e9"), "Caf\xC3\xA9", TEXT("Caf\u00e9")},
		{EEncoding::ForceAnsi, TEXT("Caf\u00e9"), "Caf?", TEXT("Caf?")},
	};
	// Neither folder exists yet, so the first save has to create both. Later cases replace the
	// same file.
	const FString Filename = Path(TEXT("Sub/Dir/Encoded.txt"));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << int32(Case.Encoding) << " " << Case.Text);
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Case.Text, *Filename, Case.Encoding));
		EXPECT_EQ(Bytes(Filename), Case.Bytes);
		FString Loaded;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Filename));
		// Equality on FString ignores case in Unreal, so the comparison asks for case explicitly.
		EXPECT_TRUE(Loaded.Equals(Case.ReadBack, ESearchCase::CaseSensitive));
	}
}

TEST_F(FFileTest, AppendAddsWithoutASecondBOM)
{
	const FString Filename = Path(TEXT("Append.txt"));
	using EEncoding = FFileHelper::EEncodingOptions;
	// The file does not exist yet, so this append creates it and writes the mark. The two appends
	// after it find content and must add only their text.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("a\n"), *Filename, EEncoding::ForceUTF8, &IFileManager::Get(), FILEWRITE_Append));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("b\n"), *Filename, EEncoding::ForceUTF8, &IFileManager::Get(), FILEWRITE_Append));
	// Every element gets a line end, the empty one and the last one too: the three elements add
	// "c\n", "\n" and "d\n".
	ASSERT_TRUE(FFileHelper::SaveStringArrayToFile({TEXT("c"), TEXT(""), TEXT("d")}, *Filename, EEncoding::ForceUTF8, &IFileManager::Get(), FILEWRITE_Append));
	EXPECT_EQ(Bytes(Filename), "\xEF\xBB\xBF" "a\nb\nc\n\nd\n");

	TArray<FString> Lines;
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Filename));
	// The mark is dropped, the empty line in the middle is kept, and the final line end does not
	// produce a sixth, empty element.
	EXPECT_EQ(Lines, (TArray<FString>{TEXT("a"), TEXT("b"), TEXT("c"), TEXT(""), TEXT("d")}));

	// A carriage return with a line feed counts as one line end, and a lone carriage return counts
	// as one too. Lines still holds five elements here, so the load must replace them rather than
	// add to them.
	WriteBytes(Filename, "x\r\ny\rz");
	ASSERT_TRUE(FFileHelper::LoadFileToStringArray(Lines, *Filename));
	EXPECT_EQ(Lines, (TArray<FString>{TEXT("x"), TEXT("y"), TEXT("z")}));
}

TEST_F(FFileTest, AutoDetectAppendsInTheEncodingTheFileHas)
{
	struct FCase
	{
		const char* Name;
		/** Empty: no file yet. */
		std::string Existing;
		const TCHAR* Appended;
		std::string Bytes;
		const TCHAR* ReadBack;
	};
	// The bytes already in the file decide, not the text being added. Unmarked text is continued
	// as UTF-8, while the UTF-16 file grows from 6 to 8 bytes with no second mark. Without a file
	// the result is the same as for a fresh save: UTF-16 with a mark, because the text is not
	// ASCII.
	const FCase Cases[] = {
		{"plain text", "a\n", TEXT("Caf\u00e9"), "a\nCaf\xC3\xA9", TEXT("a\nCaf\u00e9")},
		{"UTF-8 with a BOM", "\xEF\xBB\xBF" "\xC3\xA9\n", TEXT("\u00e9"), "\xEF\xBB\xBF" "\xC3\xA9\n\xC3\xA9", TEXT("\u00e9\n\u00e9")},
		{"UTF-16", std::string("\xFF\xFE" "a\0\n\0", 6), TEXT("\u00e9"), std::string("\xFF\xFE" "a\0\n\0\xE9\0", 8), TEXT("a\n\u00e9")},
		{"no file yet", "", TEXT("Caf\u00e9"), std::string("\xFF\xFE" "C\0a\0f\0\xE9\0", 10), TEXT("Caf\u00e9")},
	};
	const FString Filename = Path(TEXT("Appended.txt"));
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Removes the previous case's file, whose encoding would otherwise steer this append. On
		// the first pass there is nothing to delete, so the result is ignored.
		IFileManager::Get().Delete(*Filename);
		if (!Case.Existing.empty())
		{
			WriteBytes(Filename, Case.Existing);
		}
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Case.Appended, *Filename, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(), FILEWRITE_Append));
		EXPECT_EQ(Bytes(Filename), Case.Bytes);
		FString Loaded;
		ASSERT_TRUE(FFileHelper::LoadFileToString(Loaded, *Filename));
		EXPECT_TRUE(Loaded.Equals(Case.ReadBack, ESearchCase::CaseSensitive)) << *Loaded;
	}
}

TEST_F(FFileTest, OwnerOnlyFilesAndTheFoldersMadeForThemAreClosedToOthers)
{
	struct FCase
	{
		const TCHAR* Name;
		uint32 WriteFlags;
	};
	// The name also serves as the top folder, so each case starts without one and the save has to
	// create the whole path.
	const FCase Cases[] = {{TEXT("Replaced"), FILEWRITE_OwnerOnly}, {TEXT("Appended"), FILEWRITE_OwnerOnly | FILEWRITE_Append}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Folder = Path(Case.Name);
		const FString Filename = Folder / TEXT("Deeper/Secret.txt");
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("first"), *Filename, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(), Case.WriteFlags));
		EXPECT_EQ(FilePermissions(Filename), 0600);
		EXPECT_EQ(FilePermissions(Folder), 0700);
		EXPECT_EQ(FilePermissions(Folder / TEXT("Deeper")), 0700);

		// A file that others could read is closed to them; a folder that was already there keeps its permissions.
		ASSERT_EQ(::chmod(*Filename, 0644), 0);
		ASSERT_EQ(::chmod(*Folder, 0755), 0);
		ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("second"), *Filename, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(), Case.WriteFlags));
		EXPECT_EQ(FilePermissions(Filename), 0600);
		EXPECT_EQ(FilePermissions(Folder), 0755);
		// The second save either replaces the text or continues it, and the permissions must come
		// out the same both ways.
		EXPECT_EQ(Bytes(Filename), (Case.WriteFlags & FILEWRITE_Append) ? "firstsecond" : "second");
		EXPECT_EQ(FilesIn(Folder / TEXT("Deeper")), TArray<FString>{TEXT("Secret.txt")});
	}
}

TEST_F(FFileTest, ReplacingIsAtomicAndKeepsPermissions)
{
	const FString Filename = Path(TEXT("Settings.ini"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("old"), *Filename));
	// Differs from the mode a new file gets under a usual umask, so a replacement that lost the
	// old permissions would be noticed.
	ASSERT_EQ(::chmod(*Filename, 0600), 0);

	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("new"), *Filename));
	struct stat Info;
	ASSERT_EQ(::stat(*Filename, &Info), 0);
	EXPECT_EQ(Info.st_mode & 0777, 0600u);
	EXPECT_EQ(FilesIn(Project.GetDir()), TArray<FString>{TEXT("Settings.ini")});

	HostTest::FFailingWritesFile Failing;
	{
		// Stays in force until the end of the block, so the checks of bytes and listing below use
		// the ordinary platform file again.
		HostTest::FScopedPlatformFile Scope(Failing);
		FLogCapture Capture;
		// The cause outlives the clean-up and the log line, for the caller to report.
		EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("partial write"), *Filename));
		EXPECT_EQ(FPlatformMisc::GetLastError(), uint32(ENOSPC));
		EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("appended"), *Filename, FFileHelper::EEncodingOptions::AutoDetect,
			&IFileManager::Get(), FILEWRITE_Append));
		EXPECT_EQ(FPlatformMisc::GetLastError(), uint32(ENOSPC));
		// One warning for each of the two failed saves.
		EXPECT_EQ(Capture.Num(ELogVerbosity::Warning), 2);
	}
	// Neither the failed replacement nor the failed append may leave a trace in the old content.
	EXPECT_EQ(Bytes(Filename), "new");
	EXPECT_EQ(FilesIn(Project.GetDir()), TArray<FString>{TEXT("Settings.ini")});
	TCHAR Message[128];
	EXPECT_EQ(FString(FPlatformMisc::GetSystemErrorMessage(Message, UE_ARRAY_COUNT(Message), ENOSPC)), FString(TEXT("No space left on device")));

	// A read-only file is refused before anything is written, with the cause a write to it would give.
	ASSERT_EQ(::chmod(*Filename, 0400), 0);
	// Renaming over a file needs write permission on its folder only, so a replacement would
	// succeed on a read-only file if the save did not check the file itself.
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("refused"), *Filename));
	EXPECT_EQ(FPlatformMisc::GetLastError(), uint32(EACCES));
	EXPECT_EQ(Bytes(Filename), "new");
}

TEST_F(FFileTest, ReplacingThroughALinkWritesItsTarget)
{
	namespace fs = std::filesystem;
	const fs::path Dir(*Project.GetDir());
	fs::create_directories(Dir / "Shared");
	const FString Target = Path(TEXT("Shared/DefaultEngine.ini"));
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("old"), *Target));
	ASSERT_EQ(::chmod(*Target, 0640), 0);
	// A link to a link, the first relative to its folder.
	fs::create_symlink("Shared/DefaultEngine.ini", Dir / "Relative.ini");
	// Absolute.ini leads to Relative.ini, which leads to Shared/DefaultEngine.ini, so a save must
	// follow the chain to its end and not just one step.
	fs::create_symlink(Dir / "Relative.ini", Dir / "Absolute.ini");

	for (const TCHAR* Link : {TEXT("Relative.ini"), TEXT("Absolute.ini")})
	{
		SCOPED_TRACE(Link);
		// The text differs for each link, so the second pass cannot succeed on what the first one
		// wrote.
		const FString Written = FString(TEXT("through ")) + Link;
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Written, *Path(Link)));
		// Renaming a new file onto the link's own path would turn the link into a regular file and
		// leave the target unchanged.
		EXPECT_TRUE(fs::is_symlink(Dir / *FString(Link)));
		EXPECT_EQ(Bytes(Target), Written.ToStdString());
		EXPECT_EQ(FilePermissions(Target), 0640);
	}
	EXPECT_EQ(FilesIn(*(Project.GetDir() / TEXT("Shared"))), TArray<FString>{TEXT("DefaultEngine.ini")}) << "no temporary is left";

	// A loop of links has no file to write: refused, and nothing is replaced.
	fs::create_symlink(Dir / "LoopB.ini", Dir / "LoopA.ini");
	fs::create_symlink(Dir / "LoopA.ini", Dir / "LoopB.ini");
	FLogCapture Capture;
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("lost"), *Path(TEXT("LoopA.ini"))));
	EXPECT_EQ(FPlatformMisc::GetLastError(), uint32(ELOOP));
	// The check looks at the link itself without following it, so it works on a loop as well.
	EXPECT_TRUE(fs::is_symlink(Dir / "LoopA.ini"));
}

TEST_F(FFileTest, ASaveRemovesTheTemporariesThatStoppedSavesOfItsFileLeft)
{
	const FString Filename = Path(TEXT("Level.json"));
	// A temporary is named after its file: a dot, the file name, 32 hexadecimal digits and ".tmp".
	// The four names differ in one respect each: Stale can be removed, Held is locked, OtherFile
	// belongs to another save target, and NotATemporary has no digits.
	const FString Stale = Path(TEXT(".Level.json.0123456789ABCDEF0123456789ABCDEF.tmp"));
	const FString Held = Path(TEXT(".Level.json.FEDCBA9876543210FEDCBA9876543210.tmp"));
	const FString OtherFile = Path(TEXT(".Other.json.0123456789ABCDEF0123456789ABCDEF.tmp"));
	const FString NotATemporary = Path(TEXT(".Level.json.notes.tmp"));
	for (const FString& File : {Stale, Held, OtherFile, NotATemporary})
	{
		WriteBytes(File, "a full copy");
	}
	// A save still writing holds its temporary; one that was stopped before its rename holds nothing.
	const int Writer = ::open(*Held, O_RDONLY | O_CLOEXEC);
	ASSERT_GE(Writer, 0);
	// The lock belongs to this open file description, so a separate open in the same process is
	// refused it too. That lets the test play the other writer without starting a process.
	ASSERT_EQ(::flock(Writer, LOCK_EX), 0);

	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("{}"), *Filename));
	TArray<FString> Files = FilesIn(Project.GetDir());
	Files.Sort();
	// Of the four files only Stale is gone, and Level.json is new.
	EXPECT_EQ(Files, (TArray<FString>{TEXT(".Level.json.FEDCBA9876543210FEDCBA9876543210.tmp"), TEXT(".Level.json.notes.tmp"),
		TEXT(".Other.json.0123456789ABCDEF0123456789ABCDEF.tmp"), TEXT("Level.json")}));
	::close(Writer);
	// Closing the descriptor released the lock, so this save may now remove Held.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("{ }"), *Filename));
	EXPECT_FALSE(FPaths::FileExists(Held)) << "left once its writer is gone";
	EXPECT_EQ(Bytes(Filename), "{ }");
}

TEST_F(FFileTest, WriteFlagsAreHonoured)
{
	const FString Filename = Path(TEXT("Flags.txt"));
	FLogCapture Capture;
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("one"), *Filename));
	// The file exists, so the save is refused with the first of the two warnings counted at the
	// end.
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("two"), *Filename, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(),
		FILEWRITE_NoReplaceExisting));
	ASSERT_TRUE(IFileManager::Get().IsReadOnly(*Filename) == false);
	ASSERT_TRUE(FPlatformFileManager::Get().GetPlatformFile().SetReadOnly(*Filename, true));
	EXPECT_FALSE(FFileHelper::SaveStringToFile(TEXT("three"), *Filename));
	EXPECT_EQ(Bytes(Filename), "one");
	// The flag lifts the refusal that the save just before it met on the same read-only file.
	EXPECT_TRUE(FFileHelper::SaveStringToFile(TEXT("four"), *Filename, FFileHelper::EEncodingOptions::AutoDetect, &IFileManager::Get(),
		FILEWRITE_EvenIfReadOnly));
	EXPECT_EQ(Bytes(Filename), "four");
	EXPECT_EQ(Capture.Num(ELogVerbosity::Warning), 2);
}

TEST_F(FFileTest, MissingFilesFailQuietlyOrWithTheEngineLine)
{
	const FString Missing = Path(TEXT("Missing.bin"));
	FLogCapture Capture;
	FString Text;
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Missing));
	// Has to be checked before the array load below, which does log a line.
	EXPECT_EQ(Capture.Num(), 0);
	TArray<uint8> Data;
	EXPECT_FALSE(FFileHelper::LoadFileToArray(Data, *Missing));
	EXPECT_TRUE(Capture.ContainsLine(FString::Printf(TEXT("LogStreaming: Warning: Failed to read file '%s' error."), *Missing)));
	EXPECT_EQ(IFileManager::Get().FileSize(*Missing), INDEX_NONE);
	EXPECT_EQ(IFileManager::Get().GetTimeStamp(*Missing), FDateTime::MinValue());
	// A folder exists but cannot be loaded as text, so this fails as a missing file does.
	EXPECT_FALSE(FFileHelper::LoadFileToString(Text, *Project.GetDir()));
}

TEST_F(FFileTest, FileManagerFindsMovesCopiesAndDeletes)
{
	IFileManager& FileManager = IFileManager::Get();
	for (const TCHAR* Name : {TEXT("Config/DefaultGame.ini"), TEXT("Config/DefaultEngine.INI"), TEXT("Config/Notes.txt"),
			 TEXT("Config/Linux/LinuxGame.ini")})
	{
		// Each file contains its own relative path, which gives the files known sizes.
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Name, *Path(Name)));
	}
	TArray<FString> Found;
	// The pattern matches ".INI" as well, returns bare names in sorted order and does not descend
	// into Config/Linux.
	FileManager.FindFiles(Found, *Path(TEXT("Config/*.ini")), true, false);
	EXPECT_EQ(Found, (TArray<FString>{TEXT("DefaultEngine.INI"), TEXT("DefaultGame.ini")}));
	Found.Empty();
	FileManager.FindFiles(Found, *Path(TEXT("Config/*")), false, true);
	EXPECT_EQ(Found, TArray<FString>{TEXT("Linux")});
	Found.Empty();
	FileManager.FindFiles(Found, *Path(TEXT("Config")), TEXT(".txt"));
	EXPECT_EQ(Found, TArray<FString>{TEXT("Notes.txt")});
	// Found still holds Notes.txt, so the recursive search must clear it first. Unlike FindFiles,
	// it returns full paths.
	FileManager.FindFilesRecursive(Found, *Path(TEXT("Config")), TEXT("*Game.ini"), true, false);
	EXPECT_EQ(Found, (TArray<FString>{Path(TEXT("Config/DefaultGame.ini")), Path(TEXT("Config/Linux/LinuxGame.ini"))}));

	// The destination comes first, for Move and Copy alike, and its missing folders are created.
	EXPECT_TRUE(FileManager.Move(*Path(TEXT("Moved/Deep/Notes.txt")), *Path(TEXT("Config/Notes.txt"))));
	EXPECT_FALSE(FileManager.FileExists(*Path(TEXT("Config/Notes.txt"))));
	EXPECT_EQ(FileManager.Copy(*Path(TEXT("Copy/Notes.txt")), *Path(TEXT("Moved/Deep/Notes.txt"))), uint32(COPY_OK));
	// With replacing switched off, the copy made by the line above is in the way.
	EXPECT_EQ(FileManager.Copy(*Path(TEXT("Copy/Notes.txt")), *Path(TEXT("Moved/Deep/Notes.txt")), false), uint32(COPY_Fail));
	// The copied text is "Config/Notes.txt", which is 16 characters long.
	EXPECT_EQ(FileManager.FileSize(*Path(TEXT("Copy/Notes.txt"))), 16);

	const FDateTime Stamp(2020, 5, 6, 7, 8, 9);
	EXPECT_TRUE(FileManager.SetTimeStamp(*Path(TEXT("Copy/Notes.txt")), Stamp));
	EXPECT_EQ(FileManager.GetTimeStamp(*Path(TEXT("Copy/Notes.txt"))), Stamp);

	EXPECT_TRUE(FileManager.Delete(*Path(TEXT("Copy/Notes.txt"))));
	// Deleting a file that is already gone counts as success unless the caller requires it to
	// exist, as the next call does.
	EXPECT_TRUE(FileManager.Delete(*Path(TEXT("Copy/Notes.txt"))));
	EXPECT_FALSE(FileManager.Delete(*Path(TEXT("Copy/Notes.txt")), true, false, true));
	// The folder still contains files, so it is deleted only when the whole tree is asked for.
	EXPECT_FALSE(FileManager.DeleteDirectory(*Path(TEXT("Config"))));
	EXPECT_TRUE(FileManager.DeleteDirectory(*Path(TEXT("Config")), true, true));
	EXPECT_FALSE(FileManager.DirectoryExists(*Path(TEXT("Config"))));

	int32 Visited = 0;
	// Returning false from the visitor stops the walk and becomes its result: the first visit
	// gives 1 < 2 and goes on, the second gives 2 < 2 and stops.
	EXPECT_FALSE(FileManager.IterateDirectoryRecursively(*Project.GetDir(), [&Visited](const TCHAR*, bool) { return ++Visited < 2; }));
	EXPECT_EQ(Visited, 2);
}
