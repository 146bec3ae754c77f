/*
 * Saves, loads, looks up and deletes game slots through UGameplayStatics, and checks the results
 * both as returned objects and as files under Saved/SaveGames. MakeSave supplies the object,
 * SlotFile turns a slot name into the file's path, and SaveFolderFiles shows what else a call left
 * behind. The later tests write files by hand, which pins the text format: a line with the magic
 * word and version, a line with the class path, then Name=value lines. The exact file lists hold
 * only if a test begins with no saves in the project folder.
 */
#include "EngineFixture.h"
#include "FilePermissions.h"
#include "SaveGameTestTypes.h"

#include "GameFramework/SaveGame.h"
#include "Kismet/GameplayStatics.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
	class FSaveGameTest : public FEngineFixture
	{
	protected:
		static USaveGameTestSave* MakeSave()
		{
			return Cast<USaveGameTestSave>(UGameplayStatics::CreateSaveGameObject(USaveGameTestSave::StaticClass()));
		}
		// The path is relative to the project: ReadProjectFile and WriteProjectFile take it as it
		// is, while FilePermissions needs GetProjectDir() put in front.
		FString SlotFile(const FString& Slot) const { return FString(TEXT("Saved/SaveGames/")) + Slot + TEXT(".sav"); }
		/** Names of the files in Saved/SaveGames. */
		TArray<FString> SaveFolderFiles() const
		{
			TArray<FString> Names;
			const std::filesystem::path Folder((GetProjectDir() / TEXT("Saved/SaveGames")).ToStdString());
			// directory_iterator throws on a missing folder, so a project that has saved nothing
			// yet must give an empty list here.
			if (std::filesystem::exists(Folder))
			{
				// The iteration order is unspecified. Comparing the result with a literal list
				// works because the tests expect at most one file.
				for (const auto& Entry : std::filesystem::directory_iterator(Folder))
				{
					Names.Add(FString(Entry.path().filename().string()));
				}
			}
			return Names;
		}
	};

	TEST_F(FSaveGameTest, AbstractOrNullClassCreatesNothing)
	{
		EXPECT_EQ(UGameplayStatics::CreateSaveGameObject(USaveGame::StaticClass()), nullptr);
		EXPECT_EQ(UGameplayStatics::CreateSaveGameObject(nullptr), nullptr);
		EXPECT_NE(MakeSave(), nullptr);
	}

	TEST_F(FSaveGameTest, ASaveIsReadableByItsOwnerOnly)
	{
		ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(), TEXT("Private"), 0));
		// The modes are octal: 0600 lets the owner read and write the file, and 0700 also lets the
		// owner enter the folder. Group and others get nothing in either.
		EXPECT_EQ(FilePermissions(GetProjectDir() / SlotFile(TEXT("Private"))), 0600);
		EXPECT_EQ(FilePermissions(GetProjectDir() / TEXT("Saved/SaveGames")), 0700);
		EXPECT_EQ(SaveFolderFiles(), TArray<FString>{TEXT("Private.sav")});
	}

	TEST_F(FSaveGameTest, RoundTripKeepsSavedPropertiesAndSkipsTransient)
	{
		USaveGameTestSave* Save = MakeSave();
		ASSERT_NE(Save, nullptr);
		// Quotes, line breaks and backslashes would break a file of Name=value lines unless they
		// are escaped, so the strings here carry them on purpose. The empty last inventory entry
		// must come back too, as a third element.
		Save->PlayerName = TEXT("Ann \"the\" Brave\nsecond line\\ end\r");
		Save->Level = 42;
		Save->bTutorialDone = true;
		Save->Inventory = {TEXT("sword"), TEXT("multi\nline, \"quoted\""), TEXT("")};
		Save->Stats.Kills = 7;
		Save->Stats.Title = TEXT("Slayer\nof (things)");
		Save->Difficulty = ESaveGameTestDifficulty::Hard;
		// A value other than the default is needed here: the 0 expected after loading then shows
		// that 999 was not stored.
		Save->CachedScore = 999;
		Save->Checkpoint = 3;
		ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, TEXT("Slot1"), 0));
		EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Slot1"), 0));

		const FString Text = ReadProjectFile(SlotFile(TEXT("Slot1")));
		EXPECT_NE(Text.ToStdString().find(USaveGameTestSave::StaticClass()->GetPathName().ToStdString()), std::string::npos);
		EXPECT_EQ(Text.ToStdString().find("CachedScore"), std::string::npos);

		USaveGameTestSave* Loaded = Cast<USaveGameTestSave>(UGameplayStatics::LoadGameFromSlot(TEXT("Slot1"), 0));
		ASSERT_NE(Loaded, nullptr);
		// Loading must build a new object. If it handed back Save itself, every comparison below
		// would hold without anything having been read.
		EXPECT_NE(Loaded, Save);
		EXPECT_EQ(Loaded->PlayerName, Save->PlayerName);
		EXPECT_EQ(Loaded->Level, 42);
		EXPECT_TRUE(Loaded->bTutorialDone);
		EXPECT_EQ(Loaded->Inventory, Save->Inventory);
		EXPECT_EQ(Loaded->Stats, Save->Stats);
		EXPECT_EQ(Loaded->Difficulty, ESaveGameTestDifficulty::Hard);
		EXPECT_EQ(Loaded->CachedScore, 0);
		EXPECT_EQ(Loaded->Checkpoint, 3);
	}

	TEST_F(FSaveGameTest, OverwriteKeepsOnlyNewValuesAndLeavesNoTemporary)
	{
		USaveGameTestSave* First = MakeSave();
		First->PlayerName = TEXT("Old");
		// Three entries make the first save the longer one, and Second leaves its inventory
		// untouched. Old text left in the file, or values merged on load, would show up in the
		// checks below.
		First->Inventory = {TEXT("a"), TEXT("b"), TEXT("c")};
		ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(First, TEXT("Slot"), 0));

		USaveGameTestSave* Second = MakeSave();
		Second->PlayerName = TEXT("New");
		ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Second, TEXT("Slot"), 0));

		EXPECT_EQ(SaveFolderFiles(), TArray<FString>{FString(TEXT("Slot.sav"))});
		const FString Text = ReadProjectFile(SlotFile(TEXT("Slot")));
		EXPECT_EQ(Text.ToStdString().find("Old"), std::string::npos);
		USaveGameTestSave* Loaded = Cast<USaveGameTestSave>(UGameplayStatics::LoadGameFromSlot(TEXT("Slot"), 0));
		ASSERT_NE(Loaded, nullptr);
		EXPECT_EQ(Loaded->PlayerName, FString(TEXT("New")));
		EXPECT_TRUE(Loaded->Inventory.IsEmpty());
	}

	TEST_F(FSaveGameTest, FailedSaveKeepsPreviousFile)
	{
		USaveGameTestSave* Save = MakeSave();
		Save->PlayerName = TEXT("Kept");
		ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(Save, TEXT("Slot"), 0));
		const FString Before = ReadProjectFile(SlotFile(TEXT("Slot")));
		// A null object makes the save fail. The old file must keep its exact text, and no
		// half-written file may stay beside it.
		EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(nullptr, TEXT("Slot"), 0));
		EXPECT_EQ(ReadProjectFile(SlotFile(TEXT("Slot"))), Before);
		EXPECT_EQ(SaveFolderFiles(), TArray<FString>{FString(TEXT("Slot.sav"))});
	}

	TEST_F(FSaveGameTest, MissingSlotAndDelete)
	{
		EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Nothing"), 0));
		EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Nothing"), 0), nullptr);
		EXPECT_FALSE(UGameplayStatics::DeleteGameInSlot(TEXT("Nothing"), 0));

		ASSERT_TRUE(UGameplayStatics::SaveGameToSlot(MakeSave(), TEXT("Gone"), 0));
		EXPECT_TRUE(UGameplayStatics::DeleteGameInSlot(TEXT("Gone"), 0));
		EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(TEXT("Gone"), 0));
		EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Gone"), 0), nullptr);
	}

	TEST_F(FSaveGameTest, BadSlotNamesAreRefused)
	{
		// The names cover an empty slot, the two dot folders, both kinds of slash, a drive colon
		// and control characters up to 0x7f. Each of them would be a path or an unprintable name
		// rather than a plain file name.
		const FString BadNames[] = {FString(), FString(TEXT(".")), FString(TEXT("..")), FString(TEXT("a/b")), FString(TEXT("../up")),
			FString(TEXT("a\\b")), FString(TEXT("C:x")), FString(TEXT("tab\there")), FString(TEXT("new\nline")), FString(TEXT("del\x7f"))};
		USaveGameTestSave* Save = MakeSave();
		for (const FString& Name : BadNames)
		{
			// Escaping keeps the tab and line break names readable in a failure message.
			SCOPED_TRACE(Name.ReplaceCharWithEscapedChar().ToStdString());
			EXPECT_FALSE(UGameplayStatics::SaveGameToSlot(Save, Name, 0));
			EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(Name, 0), nullptr);
			EXPECT_FALSE(UGameplayStatics::DoesSaveGameExist(Name, 0));
			EXPECT_FALSE(UGameplayStatics::DeleteGameInSlot(Name, 0));
		}
		EXPECT_TRUE(SaveFolderFiles().IsEmpty());
		// The same object saves under a name with a space, a hyphen and an inner dot, so the
		// refusals above came from the names and not from the object.
		EXPECT_TRUE(UGameplayStatics::SaveGameToSlot(Save, TEXT("ok name-1.v2"), 0));
	}

	TEST_F(FSaveGameTest, CorruptOrForeignFilesLoadAsNull)
	{
		const FString ClassPath = USaveGameTestSave::StaticClass()->GetPathName();
		struct FCase
		{
			const char* What;
			FString Contents;
		};
		// The cases move through the file from front to back: magic word, version, class path,
		// kind of class, then property lines. A line without "=" or with an unknown escape rejects
		// the whole file, unlike an unknown name or an unreadable value, which costs only its own
		// line in the next test.
		const FCase Cases[] = {
			{"empty", FString()},
			{"random bytes", FString(TEXT("\x01\x02garbage\xff\xfe"))},
			{"wrong magic", FString(TEXT("NOTASAVE 1\n")) + ClassPath + TEXT("\n")},
			{"future version", FString(TEXT("HESAVEGAME 99\n")) + ClassPath + TEXT("\n")},
			{"header only", FString(TEXT("HESAVEGAME 1\n"))},
			{"unknown class", FString(TEXT("HESAVEGAME 1\n/Script/Nowhere.NoSuchSave\n"))},
			{"abstract base class", FString(TEXT("HESAVEGAME 1\n")) + USaveGame::StaticClass()->GetPathName() + TEXT("\n")},
			{"not a save game class", FString(TEXT("HESAVEGAME 1\n")) + UObject::StaticClass()->GetPathName() + TEXT("\n")},
			{"line without =", FString(TEXT("HESAVEGAME 1\n")) + ClassPath + TEXT("\nLevel 5\n")},
			{"bad escape", FString(TEXT("HESAVEGAME 1\n")) + ClassPath + TEXT("\nPlayerName=a\\q\n")},
		};
		for (const FCase& Case : Cases)
		{
			SCOPED_TRACE(Case.What);
			ASSERT_TRUE(WriteProjectFile(SlotFile(TEXT("Bad")), Case.Contents));
			// The existence check looks only for the file, not at its contents, so a slot can
			// exist and still load as null.
			EXPECT_TRUE(UGameplayStatics::DoesSaveGameExist(TEXT("Bad"), 0));
			EXPECT_EQ(UGameplayStatics::LoadGameFromSlot(TEXT("Bad"), 0), nullptr);
		}
	}

	TEST_F(FSaveGameTest, UnknownNamesAndBadValuesAreSkipped)
	{
		// The lines end in CR LF, so a CR left on the class path or on "Bo" would fail the test.
		// Removed matches no property, Level has text where a number belongs, and CachedScore is a
		// property that saves leave out. Level therefore keeps its default of 1 and CachedScore
		// its 0, while PlayerName is still read.
		const FString Contents = FString(TEXT("HESAVEGAME 1\r\n")) + USaveGameTestSave::StaticClass()->GetPathName() +
			TEXT("\r\nRemoved=1\r\nLevel=not a number\r\nPlayerName=Bo\r\nCachedScore=5\r\n");
		ASSERT_TRUE(WriteProjectFile(SlotFile(TEXT("Old")), Contents));
		USaveGameTestSave* Loaded = Cast<USaveGameTestSave>(UGameplayStatics::LoadGameFromSlot(TEXT("Old"), 0));
		ASSERT_NE(Loaded, nullptr);
		EXPECT_EQ(Loaded->PlayerName, FString(TEXT("Bo")));
		EXPECT_EQ(Loaded->Level, 1);
		EXPECT_EQ(Loaded->CachedScore, 0);
	}
}
