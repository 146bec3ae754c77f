/*
 * Tests the ini reader, the layered config cache and the in-place ini writer against real files in
 * a temporary project folder. Most tests write exact bytes, go through GConfig or FConfigFile,
 * then compare the values read or the bytes left on disk. GConfig is shared by the whole process,
 * so the fixture empties it around each test. Edits made through GConfig reach the disk at Flush,
 * while UpdateSectionKeysInFile writes at once. Comparing bytes pins down comments, line endings
 * and byte order marks as well as values.
 */
#include "CoreMinimal.h"
#include "FilePermissions.h"
#include "HAL/FileManager.h"
#include "Logging/HostEngineLog.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/HostEnginePaths.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
	using FKeyValues = TArray<TPair<FString, TArray<FString>>>;

	// An empty Values list is a legal edit: the writer turns it into a lone ClearArray line.
	TPair<FString, TArray<FString>> KV(const FString& Key, const TArray<FString>& Values)
	{
		return TPair<FString, TArray<FString>>(Key, Values);
	}

	class FConfigTest : public testing::Test
	{
	protected:
		// The cache outlives the fixture, so files loaded by an earlier test would otherwise still
		// answer look-ups.
		FConfigTest() { GConfig->Empty(); }
		// A destructor body runs before the members are destroyed, so the cache is emptied while
		// Project still exists.
		~FConfigTest() override { GConfig->Empty(); }

		// No separator is added, so GetDir() has to end in a slash for the name to land inside the
		// folder.
		FString Path(const TCHAR* Name) const { return Project.GetDir() + Name; }

		void WriteBytes(const FString& Filename, const std::string& Data) const
		{
			// The size is passed along, so zero bytes inside Data, as in the UTF-16 case, are
			// written too.
			ASSERT_TRUE(FFileHelper::SaveArrayToFile(TArray<uint8>(reinterpret_cast<const uint8*>(Data.data()), int32(Data.size())), *Filename));
		}

		std::string Bytes(const FString& Filename) const
		{
			TArray<uint8> Data;
			// A fatal ASSERT needs a function returning void, so a failed load is recorded here
			// and the caller still gets a string to compare.
			EXPECT_TRUE(FFileHelper::LoadFileToArray(Data, *Filename, FILEREAD_Silent));
			return std::string(reinterpret_cast<const char*>(Data.GetData()), size_t(Data.Num()));
		}

		HostEngine::FScopedTempProjectDir Project;
	};

	// Regions works out step by step: + adds North, + adds South, the second +North is skipped as
	// a duplicate, the dot adds North regardless, and - removes South. North, North is left. The
	// second section uses CRLF where the first uses LF, so both endings meet in one file.
	const std::string SettingsIni =
		"\xEF\xBB\xBF; Project settings\n"
		"[/Script/QuorvaneSDK.QuorvaneSDKSettings]\n"
		"ProjectId = 1234\n"
		"ApiKey=\"  padded \\\"key\\\"  \"\n"
		"# hash comment\n"
		"+Regions=North\n"
		"+Regions=South\n"
		"+Regions=North\n"
		".Regions=North\n"
		"-Regions=South\n"
		"bEnabled=True\n"
		"Paths=one\n"
		"Paths=two\n"
		"Empty=\n"
		"NoEquals\n"
		"\n"
		"[/Script/Other.Settings]\r\n"
		"!Regions=ClearArray\r\n"
		"Value=(X=1,Y=2)\r\n";
}

TEST_F(FConfigTest, ReadsTheEngineIniFormat)
{
	const FString Ini = Path(TEXT("Config/DefaultQuorvane.ini"));
	WriteBytes(Ini, SettingsIni);
	const TCHAR* Section = TEXT("/Script/QuorvaneSDK.QuorvaneSDKSettings");

	struct FCase { const TCHAR* Section; const TCHAR* Key; TArray<FString> Values; };
	// Asking for "apikey" shows that key look-up ignores case. The quotes protect the padding, and
	// each escaped quote comes back as a plain one. "Empty=" gives one empty string, while
	// "NoEquals" gives no value at all.
	const FCase Cases[] = {
		{Section, TEXT("ProjectId"), {TEXT("1234")}},
		{Section, TEXT("apikey"), {TEXT("  padded \"key\"  ")}},
		{Section, TEXT("Regions"), {TEXT("North"), TEXT("North")}},
		{Section, TEXT("bEnabled"), {TEXT("True")}},
		{Section, TEXT("Paths"), {TEXT("one"), TEXT("two")}},
		{Section, TEXT("Empty"), {TEXT("")}},
		{Section, TEXT("NoEquals"), {}},
		{TEXT("/Script/Other.Settings"), TEXT("Value"), {TEXT("(X=1,Y=2)")}},
		{TEXT("/Script/Other.Settings"), TEXT("Regions"), {}},
		{TEXT("Missing"), TEXT("Value"), {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Key);
		TArray<FString> Values;
		EXPECT_EQ(GConfig->GetArray(Case.Section, Case.Key, Values, Ini), Case.Values.Num());
		EXPECT_EQ(Values, Case.Values);
		// Fatal, because the loop below uses one index for both arrays.
		ASSERT_EQ(Values.Num(), Case.Values.Num());
		for (int32 Index = 0; Index < Values.Num(); ++Index)
		{
			// Comparing FStrings with == ignores case, so the exact spelling needs its own check.
			EXPECT_TRUE(Values[Index].Equals(Case.Values[Index], ESearchCase::CaseSensitive));
		}
	}
	int32 ProjectId = 0;
	bool bEnabled = false;
	// Starts with a text of its own, so the two failed look-ups below can show that they leave the
	// output untouched.
	FString Missing(TEXT("unchanged"));
	EXPECT_TRUE(GConfig->GetInt(Section, TEXT("ProjectId"), ProjectId, Ini));
	EXPECT_TRUE(GConfig->GetBool(Section, TEXT("bEnabled"), bEnabled, Ini));
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("Nope"), Missing, Ini));
	EXPECT_FALSE(GConfig->GetString(Section, TEXT("ProjectId"), Missing, Path(TEXT("Config/Absent.ini"))));
	EXPECT_EQ(ProjectId, 1234);
	EXPECT_TRUE(bEnabled);
	EXPECT_EQ(Missing, FString(TEXT("unchanged")));

	TArray<FString> Lines;
	ASSERT_TRUE(GConfig->GetSection(TEXT("/Script/Other.Settings"), Lines, Ini));
	// The ClearArray line acts on the array and is not listed, so only Value remains.
	EXPECT_EQ(Lines, TArray<FString>{TEXT("Value=(X=1,Y=2)")});
	// The relative path finds no cached file. The full path with a dot-dot step collapses to the
	// cached one, so both look-ups give the same pointer.
	EXPECT_EQ(GConfig->FindConfigFile(TEXT("Config/../Config/DefaultQuorvane.ini")), nullptr);
	EXPECT_EQ(GConfig->FindConfigFile(Path(TEXT("Config/../Config/DefaultQuorvane.ini"))), GConfig->FindConfigFile(Ini));
}

TEST_F(FConfigTest, BranchLayersFromBaseToUserAndFlushesOnlyChanges)
{
	const TCHAR* Section = TEXT("/Script/Game.Settings");
	// Three layers feed GGameIni, each applied over the one before: engine base, project default,
	// then the user's file. List goes from Base to Base, A; the user's -A and +B then leave Base,
	// B.
	WriteBytes(FPaths::EngineConfigDir() + TEXT("BaseGame.ini"), "[/Script/Game.Settings]\n+List=Base\nKey=Base\nOnlyBase=1\n");
	WriteBytes(FPaths::ProjectConfigDir() + TEXT("DefaultGame.ini"), "[/Script/Game.Settings]\n+List=A\nKey=Default\n");
	const FString UserIni = FPaths::GeneratedConfigDir() + TEXT("Linux/Game.ini");
	WriteBytes(UserIni, "; user layer\n[/Script/Game.Settings]\n-List=A\n+List=B\nKey=User\n");

	TArray<FString> List;
	GConfig->GetArray(Section, TEXT("List"), List, GGameIni);
	EXPECT_EQ(List, (TArray<FString>{TEXT("Base"), TEXT("B")}));
	EXPECT_EQ(GConfig->GetStr(Section, TEXT("Key"), GGameIni), FString(TEXT("User")));
	// Only the base layer has this key, so finding it shows that later layers merge into a section
	// instead of replacing it.
	EXPECT_EQ(GConfig->GetIntOrDefault(Section, TEXT("OnlyBase"), 0, GGameIni), 1);

	GConfig->SetString(Section, TEXT("Key"), TEXT("User"), GGameIni); // no change
	GConfig->Flush(false, GGameIni);
	EXPECT_EQ(Bytes(UserIni), "; user layer\n[/Script/Game.Settings]\n-List=A\n+List=B\nKey=User\n");

	GConfig->SetBool(Section, TEXT("bNew"), true, GGameIni);
	GConfig->SetString(Section, TEXT("Key"), TEXT("Changed"), GGameIni);
	GConfig->SetArray(TEXT("/Script/Game.Other"), TEXT("Names"), {TEXT("x"), TEXT("y")}, GGameIni);
	// Passing true also drops the file from the cache, so the read of Names at the end has to come
	// from disk.
	GConfig->Flush(true, GGameIni);
	// Key changes in its own line, bNew follows the section's last key, and the new section comes
	// after a blank line. The ClearArray line makes the list replace what lower layers hold
	// instead of adding to it.
	EXPECT_EQ(Bytes(UserIni),
		"; user layer\n[/Script/Game.Settings]\n-List=A\n+List=B\nKey=Changed\nbNew=True\n\n[/Script/Game.Other]\n!Names=ClearArray\n+Names=x\n+Names=y\n");
	EXPECT_EQ(Bytes(FPaths::ProjectConfigDir() + TEXT("DefaultGame.ini")), "[/Script/Game.Settings]\n+List=A\nKey=Default\n");

	TArray<FString> Names;
	GConfig->GetArray(TEXT("/Script/Game.Other"), TEXT("Names"), Names, GGameIni);
	EXPECT_EQ(Names, (TArray<FString>{TEXT("x"), TEXT("y")}));
}

TEST_F(FConfigTest, TheUserLayerIsReadableByItsOwnerOnly)
{
	const TCHAR* Section = TEXT("/Script/Game.Settings");
	const FString DefaultIni = FPaths::ProjectConfigDir() + TEXT("DefaultGame.ini");
	WriteBytes(DefaultIni, "[/Script/Game.Settings]\nKey=Default\n");
	// Sets a known starting mode, so the last check does not depend on the umask of the process.
	ASSERT_EQ(::chmod(*DefaultIni, 0644), 0);

	GConfig->SetString(Section, TEXT("ApiKey"), TEXT("user's own key"), GGameIni);
	GConfig->Flush(false, GGameIni);
	const FString UserIni = FPaths::GeneratedConfigDir() + TEXT("Linux/Game.ini");
	EXPECT_EQ(Bytes(UserIni), "[/Script/Game.Settings]\nApiKey=user's own key\n");
	// Flush creates the user's file and its folder with owner access only. With 0644, other
	// accounts on the machine could read the key just written.
	EXPECT_EQ(FilePermissions(UserIni), 0600);
	EXPECT_EQ(FilePermissions(FPaths::GeneratedConfigDir() + TEXT("Linux")), 0700);

	// The project's shared layer stays as the project keeps it.
	ASSERT_TRUE(FConfigFile::UpdateSectionKeysInFile(DefaultIni, Section, FKeyValues{KV(TEXT("Key"), {TEXT("Shared")})}));
	EXPECT_EQ(Bytes(DefaultIni), "[/Script/Game.Settings]\nKey=Shared\n");
	EXPECT_EQ(FilePermissions(DefaultIni), 0644);
}

TEST_F(FConfigTest, SetOnANewFileCreatesItOnFlush)
{
	const FString Ini = Path(TEXT("Saved/New.ini"));
	GConfig->SetFloat(TEXT("S"), TEXT("Scale"), 0.5f, Ini);
	GConfig->SetInt(TEXT("S"), TEXT("Count"), -3, Ini);
	GConfig->SetString(TEXT("S"), TEXT("Text"), TEXT(" spaced "), Ini);
	GConfig->Flush(false);
	// Floats get six decimals. The reader trims unquoted values, so a text with outer spaces is
	// written in quotes or the spaces would be lost.
	EXPECT_EQ(Bytes(Ini), "[S]\nScale=0.500000\nCount=-3\nText=\" spaced \"\n");
	EXPECT_TRUE(GConfig->RemoveKey(TEXT("S"), TEXT("Count"), Ini));
	GConfig->Flush(true);
	EXPECT_EQ(Bytes(Ini), "[S]\nScale=0.500000\nText=\" spaced \"\n");
	EXPECT_EQ(GConfig->GetStr(TEXT("S"), TEXT("Text"), Ini), FString(TEXT(" spaced ")));
	EXPECT_TRUE(GConfig->EmptySection(TEXT("S"), Ini));
	GConfig->Flush(false, Ini);
	// Emptying a section removes its keys but keeps its header.
	EXPECT_EQ(Bytes(Ini), "[S]\n");
}

TEST_F(FConfigTest, WriterChangesOnlyTheKeysWritten)
{
	// The last line has no line break, so cases that add text after it show that the writer
	// supplies one first.
	const std::string Crlf =
		"; Copyright line\r\n"
		"[/Script/Engine.Engine]\r\n"
		"GameViewportClientClassName=/Script/Engine.GameViewportClient\r\n"
		"\r\n"
		"[/Script/QuorvaneSDK.QuorvaneSDKSettings]\r\n"
		"; the project\r\n"
		"ProjectId = 1\r\n"
		"+Regions=North\r\n"
		"Trailing=kept\r\n"
		"\r\n"
		"[Last]\r\n"
		"A=1";
	const FString Section(TEXT("/Script/QuorvaneSDK.QuorvaneSDKSettings"));
	struct FCase { const char* Name; std::string Before; FString Section; FKeyValues Edits; std::string After; };
	// A replaced key loses the spaces around its equals sign, but an equal value leaves even those
	// alone. An edited key takes the spelling of the edit, while the section header keeps its own.
	// The UTF-16 text is 2 mark bytes plus ten two-byte characters, hence 22; the explicit length
	// keeps its zero bytes, and the literal is split before the digit so that it does not join the
	// \0 as an octal escape.
	const FCase Cases[] = {
		{"existing key replaced in place", Crlf, Section, {KV(TEXT("ProjectId"), {TEXT("42")})},
			"; Copyright line\r\n[/Script/Engine.Engine]\r\nGameViewportClientClassName=/Script/Engine.GameViewportClient\r\n\r\n"
			"[/Script/QuorvaneSDK.QuorvaneSDKSettings]\r\n; the project\r\nProjectId=42\r\n+Regions=North\r\nTrailing=kept\r\n\r\n[Last]\r\nA=1"},
		{"new key after the section's last key", Crlf, Section, {KV(TEXT("ApiKey"), {TEXT("abc")})},
			"; Copyright line\r\n[/Script/Engine.Engine]\r\nGameViewportClientClassName=/Script/Engine.GameViewportClient\r\n\r\n"
			"[/Script/QuorvaneSDK.QuorvaneSDKSettings]\r\n; the project\r\nProjectId = 1\r\n+Regions=North\r\nTrailing=kept\r\nApiKey=abc\r\n\r\n[Last]\r\nA=1"},
		{"array replaces the old lines", Crlf, Section, {KV(TEXT("Regions"), {TEXT("East"), TEXT("West")})},
			"; Copyright line\r\n[/Script/Engine.Engine]\r\nGameViewportClientClassName=/Script/Engine.GameViewportClient\r\n\r\n"
			"[/Script/QuorvaneSDK.QuorvaneSDKSettings]\r\n; the project\r\nProjectId = 1\r\n!Regions=ClearArray\r\n+Regions=East\r\n"
			"+Regions=West\r\nTrailing=kept\r\n\r\n[Last]\r\nA=1"},
		{"new section at the end", Crlf, FString(TEXT("New")), {KV(TEXT("K"), {TEXT("v")})}, Crlf + "\r\n\r\n[New]\r\nK=v\r\n"},
		{"key in the last section without final newline", Crlf, FString(TEXT("Last")), {KV(TEXT("B"), {TEXT("2")})},
			Crlf.substr(0, Crlf.size() - 3) + "A=1\r\nB=2\r\n"},
		{"same values leave the bytes alone", Crlf, Section, {KV(TEXT("ProjectId"), {TEXT("1")}), KV(TEXT("trailing"), {TEXT("kept")})}, Crlf},
		{"BOM and LF kept, quotes added", "\xEF\xBB\xBF[S]\nK=old\n", FString(TEXT("s")), {KV(TEXT("k"), {TEXT(" two \"words\" ")})},
			"\xEF\xBB\xBF[S]\nk=\" two \\\"words\\\" \"\n"},
		{"no file yet", "", FString(TEXT("S")), {KV(TEXT("K"), {TEXT("v")}), KV(TEXT("Empty"), {})}, "[S]\nK=v\n!Empty=ClearArray\n"},
		{"UTF-16 stays UTF-16", std::string("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0""1\0\r\0\n\0", 22), FString(TEXT("S")), {KV(TEXT("K"), {TEXT("2")})},
			std::string("\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0""2\0\r\0\n\0", 22)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		const FString Folder = Path(TEXT("Writer"));
		const FString Ini = Folder / TEXT("DefaultGame.ini");
		// Clears what the previous case left, so "no file yet" really starts without one. The
		// folder is missing on the first round, which the false argument allows.
		IFileManager::Get().DeleteDirectory(*Folder, false, true);
		if (!Case.Before.empty())
		{
			WriteBytes(Ini, Case.Before);
		}
		ASSERT_TRUE(FConfigFile::UpdateSectionKeysInFile(Ini, Case.Section, Case.Edits));
		EXPECT_EQ(Bytes(Ini), Case.After);
		TArray<FString> Files;
		// Lists files and folders alike, so a temporary file left behind by the writer would show
		// up.
		IFileManager::Get().FindFiles(Files, *(Folder / TEXT("*")), true, true);
		EXPECT_EQ(Files, TArray<FString>{TEXT("DefaultGame.ini")});
	}
}

TEST_F(FConfigTest, WrittenValuesReadBackUnchanged)
{
	const FString Ini = Path(TEXT("RoundTrip.ini"));
	// Values that a plain Key=Value line could lose or misread: empty, outer spaces, quotes, a
	// backslash, a newline, comment marks and an equals sign.
	const TArray<FString> Values = {TEXT(""), TEXT(" lead"), TEXT("trail "), TEXT("\"quoted\""), TEXT("back\\slash"), TEXT("multi\nline"),
		TEXT("semi;colon # not a comment"), TEXT("a=b"), TEXT("(X=1,Y=\"2\")"), TEXT("\t")};
	for (int32 Index = 0; Index < Values.Num(); ++Index)
	{
		ASSERT_TRUE(FConfigFile::UpdateSectionKeysInFile(Ini, TEXT("S"), {KV(FString::Printf(TEXT("K%d"), Index), {Values[Index]})}));
	}
	ASSERT_TRUE(FConfigFile::UpdateSectionKeysInFile(Ini, TEXT("S"), {KV(TEXT("Array"), Values)}));
	FConfigFile File;
	// A separate FConfigFile parses the file from disk, so nothing held in memory by the writer
	// can answer.
	ASSERT_TRUE(File.Read(Ini));
	for (int32 Index = 0; Index < Values.Num(); ++Index)
	{
		SCOPED_TRACE(*Values[Index]);
		FString Read;
		ASSERT_TRUE(File.GetString(TEXT("S"), *FString::Printf(TEXT("K%d"), Index), Read));
		EXPECT_TRUE(Read.Equals(Values[Index], ESearchCase::CaseSensitive)) << *Read;
	}
	TArray<FString> Array;
	File.GetArray(TEXT("S"), TEXT("Array"), Array);
	// The empty string counts as an element, so all ten must come back.
	EXPECT_EQ(Array.Num(), Values.Num());
}

TEST_F(FConfigTest, BadInputFailsWithALogLine)
{
	FLogCapture Capture;
	EXPECT_FALSE(FConfigFile::UpdateSectionKeysInFile(Path(TEXT("x.ini")), TEXT("S"), {KV(TEXT("Bad=Key"), {TEXT("v")})}));
	EXPECT_FALSE(FConfigFile::UpdateSectionKeysInFile(Path(TEXT("x.ini")), TEXT(""), {KV(TEXT("K"), {TEXT("v")})}));
	EXPECT_FALSE(FConfigFile::UpdateSectionKeysInFile(Path(TEXT("Folder.ini")) + TEXT("/"), TEXT("S"), {KV(TEXT("K"), {TEXT("v")})}));
	// One warning for each refusal: an equals sign in the key, an empty section name, and a path
	// that ends in a slash.
	EXPECT_EQ(Capture.Num(ELogVerbosity::Warning), 3);
	EXPECT_FALSE(FPaths::FileExists(Path(TEXT("x.ini"))));

	FConfigFile File;
	// Unusable lines are skipped without ending the parse, so K=1 still lands in S. The closing []
	// opens a section with an empty name, which is listed after S.
	File.CombineFromBuffer(TEXT("garbage\n[unterminated\n=novalue\n[S]\n  = x\nK=1\n[]\n"));
	FString Value;
	EXPECT_TRUE(File.GetString(TEXT("S"), TEXT("K"), Value));
	EXPECT_EQ(File.GetSectionNames(), (TArray<FString>{TEXT("S"), TEXT("")}));
	// The dot step and the doubled slash go, then the dot-dot cancels b.
	EXPECT_EQ(FConfigCacheIni::NormalizeConfigIniPath(TEXT("/a/./b//../c.ini")), FString(TEXT("/a/c.ini")));
}
