/*
 * Follows a settings class through its configuration layers: the project's default file, the
 * user's saved file on top of it, and the values held in memory. Each test starts from the same
 * default file, changes the class default object, saves through one of the two routes and compares
 * the files on disk. Restarting the engine is how a test proves that a value really came back from
 * disk. File comparisons use the whole text, so stray edits to comments, order or spacing fail
 * too.
 */
#include "EngineFixture.h"
#include "EngineTestTypes.h"
#include "Logging/HostEngineLog.h"
#include "Misc/ConfigCacheIni.h"

#include <gtest/gtest.h>

namespace
{
	// The settings section sits between two unrelated ones, so a rewrite that spills over its
	// borders shows up. A plus sign appends to an array, so Hosts ends up with two entries.
	const TCHAR* const DefaultIni =
		TEXT("[/Script/Other.Settings]\n")
		TEXT("Untouched=1\n")
		TEXT("\n")
		TEXT("; Written by hand: every byte but the changed keys must stay.\n")
		TEXT("[/Script/HostEngineTests.TestDeveloperSettings]\n")
		TEXT("ServiceUrl=https://example.test/api\n")
		TEXT("RetryCount=5\n")
		TEXT("Timeout=1.5\n")
		TEXT("+Hosts=alpha\n")
		TEXT("+Hosts=beta\n")
		TEXT("NotConfig=99\n")
		TEXT("\n")
		TEXT("[Trailing]\n")
		TEXT("X=1\n");

	class FDeveloperSettingsTest : public FEngineFixture
	{
	protected:
		// The file is in place by the time a test body runs, so the default object already holds
		// its values.
		void PrepareProject() override { WriteConfigFile(TEXT("DefaultHostEngineTest.ini"), DefaultIni); }

		// Returns the class default object, which the saving calls read from. An edit to it stays
		// in memory until one of them is called.
		static UTestDeveloperSettings* Settings() { return GetMutableDefault<UTestDeveloperSettings>(); }
	};
}

TEST_F(FDeveloperSettingsTest, DefaultObjectLoadsTheDefaultIniThenTheUserLayer)
{
	const UTestDeveloperSettings* Loaded = GetDefault<UTestDeveloperSettings>();
	EXPECT_EQ(Loaded->ServiceUrl, FString(TEXT("https://example.test/api")));
	EXPECT_EQ(Loaded->RetryCount, 5);
	EXPECT_FLOAT_EQ(Loaded->Timeout, 1.5f);
	EXPECT_FALSE(Loaded->bVerbose);
	EXPECT_EQ(Loaded->Hosts, TArray<FString>({TEXT("alpha"), TEXT("beta")}));
	// The file says 99, but the property is not read from config and keeps its class default of 7.
	EXPECT_EQ(Loaded->NotConfig, 7) << "not a config property";

	// The user layer replaces RetryCount, extends Hosts and leaves ServiceUrl out, which covers
	// overriding, appending and falling through to the layer below.
	ASSERT_TRUE(WriteProjectFile(TEXT("Saved/Config/Linux/HostEngineTest.ini"),
		TEXT("[/Script/HostEngineTests.TestDeveloperSettings]\nRetryCount=8\nMode=Online\n+Hosts=gamma\n")));
	ASSERT_TRUE(RestartEngine());
	// Fetched again because the pointer taken before the restart belongs to the previous run of
	// the engine.
	const UTestDeveloperSettings* Layered = GetDefault<UTestDeveloperSettings>();
	EXPECT_EQ(Layered->RetryCount, 8);
	EXPECT_EQ(Layered->Mode, ETestSettingsMode::Online);
	EXPECT_EQ(Layered->Hosts, TArray<FString>({TEXT("alpha"), TEXT("beta"), TEXT("gamma")}));
	EXPECT_EQ(Layered->ServiceUrl, FString(TEXT("https://example.test/api")));
}

TEST_F(FDeveloperSettingsTest, SettingsPageIdentity)
{
	const UTestDeveloperSettings* Loaded = GetDefault<UTestDeveloperSettings>();
	EXPECT_EQ(Loaded->GetContainerName(), FName(TEXT("Project")));
	EXPECT_EQ(Loaded->GetCategoryName(), FName(TEXT("Plugins")));
	EXPECT_EQ(Loaded->GetSectionName(), FName(TEXT("TestDeveloperSettings")));
	EXPECT_EQ(Loaded->GetSectionText().ToString(), FString(TEXT("Test Settings")));
	EXPECT_TRUE(FPaths::IsSamePath(Loaded->GetDefaultConfigFilename(), GetConfigPath(TEXT("DefaultHostEngineTest.ini"))));
}

TEST_F(FDeveloperSettingsTest, UpdatingTheDefaultFileRewritesOnlyChangedKeys)
{
	// Unchanged values, including ones the file spells differently or lacks, leave the file alone.
	ASSERT_TRUE(Settings()->TryUpdateDefaultConfigFile());
	EXPECT_EQ(ReadConfigFile(TEXT("DefaultHostEngineTest.ini")), FString(DefaultIni));

	Settings()->RetryCount = 6;
	ASSERT_TRUE(Settings()->TryUpdateDefaultConfigFile());
	EXPECT_EQ(ReadConfigFile(TEXT("DefaultHostEngineTest.ini")), FString(DefaultIni).Replace(TEXT("RetryCount=5"), TEXT("RetryCount=6")));

	// A key the file lacks is written once it differs from the class's own default.
	Settings()->bVerbose = true;
	ASSERT_TRUE(Settings()->TryUpdateDefaultConfigFile());
	// The new key is expected after the last line of its own section, before the blank line that
	// separates it from the next.
	const FString Updated = ReadConfigFile(TEXT("DefaultHostEngineTest.ini"));
	EXPECT_EQ(Updated, FString(DefaultIni).Replace(TEXT("RetryCount=5"), TEXT("RetryCount=6")).Replace(TEXT("NotConfig=99\n"), TEXT("NotConfig=99\nbVerbose=True\n")));

	// The values in memory were set by hand, so a fresh start is needed to show that the file
	// holds them.
	ASSERT_TRUE(RestartEngine());
	EXPECT_EQ(GetDefault<UTestDeveloperSettings>()->RetryCount, 6);
	EXPECT_TRUE(GetDefault<UTestDeveloperSettings>()->bVerbose);
}

TEST_F(FDeveloperSettingsTest, SaveConfigWritesTheUserLayerOnly)
{
	Settings()->RetryCount = 11;
	Settings()->SaveConfig();
	// The project's file has to stay as it was, since SaveConfig writes to the user's file.
	EXPECT_EQ(ReadConfigFile(TEXT("DefaultHostEngineTest.ini")), FString(DefaultIni));
	const FString UserLayer = ReadProjectFile(TEXT("Saved/Config/Linux/HostEngineTest.ini"));
	EXPECT_TRUE(UserLayer.Contains(TEXT("RetryCount=11")));
	// Only what differs from the layers below: the user layer must not freeze the project's defaults.
	EXPECT_FALSE(UserLayer.Contains(TEXT("ServiceUrl")));
	EXPECT_FALSE(UserLayer.Contains(TEXT("Untouched")));
	ASSERT_TRUE(RestartEngine());
	EXPECT_EQ(GetDefault<UTestDeveloperSettings>()->RetryCount, 11);
}

TEST_F(FDeveloperSettingsTest, UnwritableDefaultFileFailsWithALogLine)
{
	// Makes a real difference to write. An unchanged object leaves the file alone, so the update
	// might not attempt a write.
	Settings()->RetryCount = 6;
	FLogCapture Log;
	// A file where a folder would have to be: nothing can be written there.
	EXPECT_FALSE(Settings()->TryUpdateDefaultConfigFile(GetConfigPath(TEXT("DefaultHostEngineTest.ini")) / TEXT("Nested.ini")));
	EXPECT_GT(Log.Num(ELogVerbosity::Warning), 0);
}

TEST_F(FDeveloperSettingsTest, WhileFileOperationsAreDisabledSavedSettingsStayInMemory)
{
	Settings()->RetryCount = 12;
	// Has to come before the saves, so that both the user layer and the default file are covered.
	GConfig->DisableFileOperations();
	Settings()->SaveConfig();
	const bool bDefaultUpdated = Settings()->TryUpdateDefaultConfigFile();
	const bool bKeyUpdated = Settings()->UpdateSinglePropertyInConfigFile(UTestDeveloperSettings::StaticClass()->FindPropertyByName(TEXT("RetryCount")),
		Settings()->GetDefaultConfigFilename());
	// Flushed while file operations are still off: even an explicit flush must not write the
	// pending values.
	GConfig->Flush(false);
	GConfig->EnableFileOperations();

	EXPECT_TRUE(bDefaultUpdated && bKeyUpdated) << "kept for the session, which is what was asked";
	EXPECT_EQ(ReadConfigFile(TEXT("DefaultHostEngineTest.ini")), FString(DefaultIni));
	// The user file did not exist before, so its absence shows that nothing was created.
	EXPECT_FALSE(FPaths::FileExists(GetProjectDir() / TEXT("Saved/Config/Linux/HostEngineTest.ini")));
	int32 Cached = 0;
	// The saved value can be read from the config cache by section and key, so other readers see
	// it in this session although the disk does not have it.
	EXPECT_TRUE(GConfig->GetInt(TEXT("/Script/HostEngineTests.TestDeveloperSettings"), TEXT("RetryCount"), Cached, TEXT("HostEngineTest")));
	EXPECT_EQ(Cached, 12);
	EXPECT_EQ(GetDefault<UTestDeveloperSettings>()->RetryCount, 12);
}
