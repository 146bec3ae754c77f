// Adding the "UnitVolume" channel and profile to a project's DefaultEngine.ini: where the lines go, what stays byte for
// byte, and when nothing may be written.
#include "FailingWritesFile.h"
#include "FilePermissions.h"
#include "TestPrinters.h"
#include "UnitVolumeCollisionProfileFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace
{
	using EResult = FUnitVolumeCollisionProfileFile::EResult;

	// Expected file contents are built from the constants the writer uses, so the placement tests
	// check where lines go and the first test below pins what they say.
	const std::string Profile = FUnitVolumeCollisionProfileFile::ProfileLine;
	const std::string Channel = FUnitVolumeCollisionProfileFile::ChannelLine;
	const std::string Section = "[/Script/Engine.CollisionProfile]";

	// Puts the little-endian byte order mark first and a zero byte after each character, so "["
	// becomes 5B 00. This is correct for ASCII input only.
	std::string Utf16LE(const std::string& Ascii)
	{
		std::string Bytes = "\xFF\xFE";
		for (const char C : Ascii)
		{
			Bytes += C;
			Bytes += '\0';
		}
		return Bytes;
	}

	// Works on a single ini file in a directory of its own and needs no editor. Write and Read
	// deal in raw bytes, so line endings, byte order marks and a missing final line break are part
	// of what is compared.
	class FUnitVolumeCollisionProfileFileTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			// The process id and the test's name keep parallel runs apart; leftovers under the
			// same name are removed before use.
			Dir = std::filesystem::temp_directory_path() / ("qv-collision-" + std::to_string(::getpid()) + "-" +
				::testing::UnitTest::GetInstance()->current_test_info()->name());
			std::filesystem::remove_all(Dir);
			std::filesystem::create_directories(Dir);
		}

		void TearDown() override
		{
			// The overloads that take an error code do not throw, which matters because a test may
			// end without the file. The permissions are restored before the directory is removed.
			std::error_code Error;
			std::filesystem::permissions(Path(), std::filesystem::perms::owner_all, Error);
			std::filesystem::remove_all(Dir, Error);
		}

		std::string Path() const { return (Dir / "DefaultEngine.ini").string(); }
		FString Filename() const { return FString(Path().c_str()); }

		// The temporary stream closes at the end of the statement, so the bytes have been handed
		// to the file before the next line reads or changes it.
		void Write(const std::string& Bytes) const { std::ofstream(Path(), std::ios::binary | std::ios::trunc) << Bytes; }

		std::string Read() const
		{
			// Binary mode keeps "\r\n" as it is. A file that cannot be opened reads as an empty
			// string.
			std::ifstream Stream(Path(), std::ios::binary);
			std::stringstream Bytes;
			Bytes << Stream.rdbuf();
			return Bytes.str();
		}

		// Runs the writer on the test's file and passes the reason on just when the caller wants
		// it, since most tests need the result alone.
		EResult Add(FString* OutReason = nullptr) const
		{
			FString Reason;
			const EResult Result = FUnitVolumeCollisionProfileFile::AddToFile(Filename(), Reason);
			if (OutReason)
			{
				*OutReason = Reason;
			}
			return Result;
		}

		std::filesystem::path Dir;
	};
}

TEST_F(FUnitVolumeCollisionProfileFileTest, TheEntriesAreTheProjectSettingsLinesAsWritten)
{
	// Spelled out in full instead of taken from the constant, so an accidental edit of the line
	// written to users' projects fails here.
	EXPECT_EQ(Channel,
		"+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18, Name=\"UnitVolume\", DefaultResponse=ECR_Ignore, bTraceType=True, bStaticObject=True)");
	EXPECT_EQ(Profile,
		"+Profiles=(Name=\"UnitVolume\",CollisionEnabled=QueryOnly,bCanModify=True,ObjectTypeName=\"\",CustomResponses=((Channel=\"UnitVolume\",Response=ECR_Block),"
		"(Channel=\"WorldStatic\",Response=ECR_Ignore),(Channel=\"WorldDynamic\",Response=ECR_Ignore),(Channel=\"Pawn\",Response=ECR_Ignore),"
		"(Channel=\"Visibility\",Response=ECR_Ignore),(Channel=\"Camera\",Response=ECR_Ignore),(Channel=\"PhysicsBody\",Response=ECR_Ignore),"
		"(Channel=\"Vehicle\",Response=ECR_Ignore),(Channel=\"Destructible\",Response=ECR_Ignore)),HelpMessage=\"Unit Volume Profile for click detection\")");
	// The channel line without its "+DefaultChannelResponses=" key, in the same spacing.
	EXPECT_EQ(FUnitVolumeCollisionProfileFile::GetChannelValue(),
		FString(TEXT("(Channel=ECC_GameTraceChannel18, Name=\"UnitVolume\", DefaultResponse=ECR_Ignore, bTraceType=True, bStaticObject=True)")));
}

TEST_F(FUnitVolumeCollisionProfileFileTest, MissingLinesGoInsideTheSectionAndEveryOtherByteStays)
{
	struct FCase
	{
		const char* Name;
		std::string Before;
		std::string After;
	};
	// The second key is in lower case: the new lines must land after it, which shows that keys are
	// matched without regard to case.
	const std::string Others = "+Profiles=(Name=\"Doors\",CollisionEnabled=QueryOnly)\n+profiles=(Name=\"Glass\")\n";
	// New lines go after the section's last profile; without one, after its last non-blank line,
	// so "; ours" is followed by the entries and then the blank line. A file without the section
	// gets it at the end after a blank line, an empty file without that blank. Line endings and
	// encoding follow the file, and a file without a final line break still ends without one.
	const FCase Cases[] = {
		{"after the last profile, any letter case",
			"; project settings\n" + Section + "\n" + Others + "+DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,Name=\"Doors\")\n\n[/Script/Other]\nX=1\n",
			"; project settings\n" + Section + "\n" + Others + Profile + "\n" + Channel + "\n+DefaultChannelResponses=(Channel=ECC_GameTraceChannel1,Name=\"Doors\")\n\n[/Script/Other]\nX=1\n"},
		{"windows line endings",
			Section + "\r\n+Profiles=(Name=\"Doors\")\r\n[/Script/Other]\r\nX=1\r\n",
			Section + "\r\n+Profiles=(Name=\"Doors\")\r\n" + Profile + "\r\n" + Channel + "\r\n[/Script/Other]\r\nX=1\r\n"},
		{"byte order mark",
			"\xEF\xBB\xBF" + Section + "\n+Profiles=(Name=\"Doors\")\n",
			"\xEF\xBB\xBF" + Section + "\n+Profiles=(Name=\"Doors\")\n" + Profile + "\n" + Channel + "\n"},
		{"no final line break",
			Section + "\n; channels of the cars\n+DefaultChannelResponses=(Channel=ECC_GameTraceChannel2,Name=\"Cars\")",
			Section + "\n; channels of the cars\n+DefaultChannelResponses=(Channel=ECC_GameTraceChannel2,Name=\"Cars\")\n" + Profile + "\n" + Channel},
		{"profiles of another section are not followed",
			"[/Script/Other]\n+Profiles=(Name=\"X\")\n" + Section + "\n; ours\n\n[/Script/Third]\nY=2\n",
			"[/Script/Other]\n+Profiles=(Name=\"X\")\n" + Section + "\n; ours\n" + Profile + "\n" + Channel + "\n\n[/Script/Third]\nY=2\n"},
		{"no section", "[/Script/EngineSettings.GeneralProjectSettings]\nProjectID=1\n",
			"[/Script/EngineSettings.GeneralProjectSettings]\nProjectID=1\n\n" + Section + "\n" + Profile + "\n" + Channel + "\n"},
		{"empty file", "", Section + "\n" + Profile + "\n" + Channel + "\n"},
		{"the channel written by the settings page counts, the profile is still added",
			Section + "\n+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18,DefaultResponse=ECR_Ignore,bTraceType=True,bStaticObject=True,Name=\"UnitVolume\")\n",
			Section + "\n+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18,DefaultResponse=ECR_Ignore,bTraceType=True,bStaticObject=True,Name=\"UnitVolume\")\n" + Profile + "\n"},
		{"a profile written before is not written twice", Section + "\n" + Profile + "\n", Section + "\n" + Profile + "\n" + Channel + "\n"},
		{"both written by the settings page, in its own field order: nothing to write",
			Section + "\n+Profiles=(Name=\"UnitVolume\",CollisionEnabled=QueryOnly,ObjectTypeName=\"\",CustomResponses=((Channel=\"UnitVolume\",Response=ECR_Block)),"
				"HelpMessage=\"Unit Volume Profile for click detection\",bCanModify=True)\n"
				"+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18,DefaultResponse=ECR_Ignore,bTraceType=True,bStaticObject=True,Name=\"UnitVolume\")\n",
			Section + "\n+Profiles=(Name=\"UnitVolume\",CollisionEnabled=QueryOnly,ObjectTypeName=\"\",CustomResponses=((Channel=\"UnitVolume\",Response=ECR_Block)),"
				"HelpMessage=\"Unit Volume Profile for click detection\",bCanModify=True)\n"
				"+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18,DefaultResponse=ECR_Ignore,bTraceType=True,bStaticObject=True,Name=\"UnitVolume\")\n"},
		{"UTF-16", Utf16LE(Section + "\r\n+Profiles=(Name=\"Doors\")\r\n"), Utf16LE(Section + "\r\n+Profiles=(Name=\"Doors\")\r\n" + Profile + "\r\n" + Channel + "\r\n")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		Write(Case.Before);
		// The check reads the file as the writer does: what it finds missing is written, and found afterwards.
		const bool bComplete = Case.Before == Case.After;
		EXPECT_EQ(FUnitVolumeCollisionProfileFile::HasEntries(Filename()), bComplete);
		EXPECT_EQ(Add(), bComplete ? EResult::AlreadyPresent : EResult::Added);
		EXPECT_EQ(Read(), Case.After);
		EXPECT_TRUE(FUnitVolumeCollisionProfileFile::HasEntries(Filename()));
		// Once both are there, adding again writes nothing.
		EXPECT_EQ(Add(), EResult::AlreadyPresent);
		EXPECT_EQ(Read(), Case.After);
	}
}

TEST_F(FUnitVolumeCollisionProfileFileTest, AMissingFileIsCreatedWithTheSection)
{
	ASSERT_FALSE(std::filesystem::exists(Path()));
	// An absent file counts as lacking the entries, and adding then gives the same contents as for
	// an empty file.
	EXPECT_FALSE(FUnitVolumeCollisionProfileFile::HasEntries(Filename()));
	EXPECT_EQ(Add(), EResult::Added);
	EXPECT_EQ(Read(), Section + "\n" + Profile + "\n" + Channel + "\n");
}

TEST_F(FUnitVolumeCollisionProfileFileTest, NothingIsWrittenOverAConflictOrAFileThatCannotBeWritten)
{
	struct FCase
	{
		const char* Name;
		std::string Contents;
		EResult Expected;
		// A fragment of the reason, because the full text starts with the test's own path, which
		// differs from run to run.
		const TCHAR* Cause;
		bool bReadOnly = false;
		bool bDiskFull = false;
	};
	const FCase Cases[] = {
		{"the eighteenth channel has another name", Section + "\n+DefaultChannelResponses=(Channel=ECC_GameTraceChannel18, Name=\"Doors\")\n",
			EResult::ConflictingChannel, TEXT("already names ECC_GameTraceChannel18 \"Doors\" (line 2)")},
		{"another channel is named UnitVolume", Section + "\n+DefaultChannelResponses=(Channel=ECC_GameTraceChannel17,Name=\"unitvolume\")\n",
			EResult::ConflictingChannel, TEXT("already gives the name \"UnitVolume\" to ECC_GameTraceChannel17 (line 2)")},
		{"UTF-16 big-endian", std::string("\xFE\xFF\0[", 4), EResult::UnsupportedEncoding, TEXT("UTF-16 big-endian")},
		{"read-only", Section + "\n", EResult::WriteFailed, TEXT("could not be written: the file is read-only"), true},
		{"disk full", Section + "\n", EResult::WriteFailed, TEXT("could not be written: No space left on device"), false, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		std::error_code Ignored;
		// The cases share one file, and the read-only case leaves it at 0400, where the next Write
		// would have no effect. The error is ignored because the file does not exist before the
		// first case.
		std::filesystem::permissions(Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, Ignored);
		Write(Case.Contents);
		// Set after the contents are in place, since a read-only file could not be filled.
		std::filesystem::permissions(Path(), Case.bReadOnly ? std::filesystem::perms::owner_read : std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
		EXPECT_FALSE(FUnitVolumeCollisionProfileFile::HasEntries(Filename()));
		HostTest::FFailingWritesFile FullDisk;
		// Declared after FullDisk so that it is destroyed first and the platform file never
		// outlives the object it refers to. It stays empty except in the disk-full case.
		TOptional<HostTest::FScopedPlatformFile> OnFullDisk;
		if (Case.bDiskFull)
		{
			OnFullDisk.Emplace(FullDisk);
		}
		FString Reason;
		EXPECT_EQ(Add(&Reason), Case.Expected);
		// Takes the failing disk away before the results are examined, so the checks below look at
		// the real files.
		OnFullDisk.Reset();
		EXPECT_TRUE(Reason.StartsWith(Filename())) << *Reason;
		EXPECT_TRUE(Reason.Contains(Case.Cause)) << *Reason;
		EXPECT_EQ(Read(), Case.Contents);
		// A refused or failed write must leave the permissions alone as well as the bytes: 0400
		// stays 0400.
		EXPECT_EQ(FilePermissions(Filename()), Case.bReadOnly ? 0400 : 0600);
		// The directory holds the ini file and nothing else, even when the write broke off.
		EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), std::filesystem::directory_iterator()), 1) << "no temporary is left";
	}
}

TEST_F(FUnitVolumeCollisionProfileFileTest, AProjectFileThatIsALinkIsWrittenThrough)
{
	// Projects that share their settings link DefaultEngine.ini to one file: the link stays, the shared file changes.
	const std::filesystem::path Shared = Dir / "Shared" / "Engine.ini";
	std::filesystem::create_directories(Shared.parent_path());
	std::ofstream(Shared, std::ios::binary) << Section << "\n";
	// A relative target is resolved from the link's own directory, so this points to the file
	// created above.
	std::filesystem::create_symlink("Shared/Engine.ini", Path());
	EXPECT_EQ(Add(), EResult::Added);
	// A writer that put a new file in the link's place would leave a regular file here and the
	// shared one unchanged.
	EXPECT_TRUE(std::filesystem::is_symlink(Path()));
	EXPECT_EQ(Read(), Section + "\n" + Profile + "\n" + Channel + "\n");
	EXPECT_TRUE(FUnitVolumeCollisionProfileFile::HasEntries(Filename()));
}
