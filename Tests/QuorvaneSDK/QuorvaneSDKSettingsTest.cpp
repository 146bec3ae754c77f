/*
 * Checks the SDK settings and the helpers that depend on them: reading and rewriting the project's
 * ini file, the staging switch, service and image URLs, log filtering and log files. The fixtures
 * put ini text in place before the engine starts, so the class defaults are loaded from it. The
 * service roots and console variables are shared by the whole process, so tests that change them
 * hold a guard that puts them back.
 */
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Logging/HostEngineLog.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"
#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"
#include "SDKTestFixture.h"
#include "UObject/Package.h"

namespace
{
	/** Puts the service roots and the staging switch back after each test. */
	struct FServiceRootsGuard
	{
		// The initialisers copy the current roots when the guard is constructed, so it has to
		// exist before a test assigns new ones. The console variables are not saved; the
		// destructor sets them to 0, which is their registered default.
		FString Api = UQuorvaneSDKSettings::ApiRootURL;
		FString Cdn = UQuorvaneSDKSettings::CdnURL;
		~FServiceRootsGuard()
		{
			UQuorvaneSDKSettings::ApiRootURL = Api;
			UQuorvaneSDKSettings::CdnURL = Cdn;
			QuorvaneSDKConsoleVariables::CVarStagingEnv->Set(TEXT("0"));
			QuorvaneSDKConsoleVariables::CVarVerboseLevel->Set(TEXT("0"));
		}
	};
}

class FQuorvaneSDKSettingsTest : public FSDKEngineFixture
{
protected:
	// Called during the base set-up, so a derived fixture must fill IniContents before it calls
	// SetUp. With empty contents no file is written, and the settings start from their built-in
	// defaults.
	void PrepareSDKProject() override
	{
		if (!IniContents.IsEmpty())
		{
			WriteConfigFile(TEXT("DefaultQuorvane.ini"), IniContents);
		}
	}

	FString IniContents;
	FServiceRootsGuard Guard;
};

class FQuorvaneSDKSettingsFromIni : public FQuorvaneSDKSettingsTest
{
protected:
	void SetUp() override
	{
		// The Windows line endings, the comments, the struct value and the foreign section are
		// there for the rewrite test, which demands that they survive unchanged.
		IniContents = TEXT(
			"; project settings\r\n"
			"[/Script/QuorvaneSDK.QuorvaneSDKSettings]\r\n"
			"ProjectApiKey=key-from-ini\r\n"
			"bUseRequestOut=True\r\n"
			"SaveLogDirectory=(Path=\"Logs/Requests\")\r\n"
			"\r\n"
			"[/Script/Other.Section]\r\n"
			"Value=untouched  ; keep me\r\n");
		FQuorvaneSDKSettingsTest::SetUp();
	}
};

TEST_F(FQuorvaneSDKSettingsFromIni, ReadsTheProjectsIniIntoTheClassDefaults)
{
	const UQuorvaneSDKSettings* Settings = GetDefault<UQuorvaneSDKSettings>();
	EXPECT_EQ(Settings->ProjectApiKey, FString(TEXT("key-from-ini")));
	EXPECT_TRUE(Settings->bUseRequestOut);
	EXPECT_EQ(Settings->SaveLogDirectory.Path, FString(TEXT("Logs/Requests")));
	// The ini does not mention this key, so it keeps its built-in value.
	EXPECT_FALSE(Settings->bOverrideCachePath);
	EXPECT_EQ(Settings->GetCategoryName(), FName(TEXT("Plugins")));
	EXPECT_EQ(UQuorvaneSDKSettings::GetApiKey(false), FString(TEXT("key-from-ini")));
}

TEST_F(FQuorvaneSDKSettingsFromIni, SetProjectApiKeyRewritesOnlyItsOwnLine)
{
	const FString Before = ReadConfigFile(TEXT("DefaultQuorvane.ini"));
	GetMutableDefault<UQuorvaneSDKSettings>()->SetProjectApiKey(TEXT("new-key"));
	const FString After = ReadConfigFile(TEXT("DefaultQuorvane.ini"));

	// The expected text is the old file with one line replaced, so a changed line ending, a lost
	// comment or a reordered section would fail the test. The comparison is made case-sensitive
	// because plain FString equality would miss a change of case.
	FString Expected = Before;
	Expected.ReplaceInline(TEXT("ProjectApiKey=key-from-ini"), TEXT("ProjectApiKey=new-key"), ESearchCase::CaseSensitive);
	EXPECT_TRUE(After.Equals(Expected, ESearchCase::CaseSensitive)) << *After;
	EXPECT_EQ(GetDefault<UQuorvaneSDKSettings>()->ProjectApiKey, FString(TEXT("new-key")));
}

class FQuorvaneSDKSettingsKeyOnly : public FQuorvaneSDKSettingsTest
{
protected:
	void SetUp() override
	{
		IniContents = TEXT("[/Script/QuorvaneSDK.QuorvaneSDKSettings]\nProjectApiKey=old-key\n");
		FQuorvaneSDKSettingsTest::SetUp();
	}
};

TEST_F(FQuorvaneSDKSettingsKeyOnly, SetProjectApiKeyWritesNoMachineSpecificDefaults)
{
	// The request-log folder defaults to an absolute path on this machine; it must not land in the shared file.
	GetMutableDefault<UQuorvaneSDKSettings>()->SetProjectApiKey(TEXT("new-key"));
	const FString After = ReadConfigFile(TEXT("DefaultQuorvane.ini"));
	// Compares the whole file, so any extra key written next to the API key fails the test.
	EXPECT_TRUE(After.Equals(TEXT("[/Script/QuorvaneSDK.QuorvaneSDKSettings]\nProjectApiKey=new-key\n"), ESearchCase::CaseSensitive)) << *After;
}

TEST_F(FQuorvaneSDKSettingsTest, DefaultsWithoutAnIni)
{
	const UQuorvaneSDKSettings* Settings = GetDefault<UQuorvaneSDKSettings>();
	EXPECT_TRUE(Settings->ProjectApiKey.IsEmpty());
	EXPECT_FALSE(Settings->bUseRequestOut);
	EXPECT_EQ(Settings->SaveLogDirectory.Path, FPaths::Combine(FPaths::ProjectDir(), TEXT("RequestLog")));
	EXPECT_TRUE(Settings->TestApiKey.IsEmpty());
	EXPECT_FALSE(UQuorvaneSDKSettings::IsTestConfiguration());
}

TEST_F(FQuorvaneSDKSettingsTest, AnEmptyKeyIsReportedInTheLogAndOnScreen)
{
	FLogCapture Capture;
	// Messages already on screen would break the exact count of one and the look-up at index 0
	// below.
	GEngine->ClearOnScreenDebugMessages();
	EXPECT_TRUE(UQuorvaneSDKSettings::GetApiKey(false).IsEmpty());
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogQuorvaneSDK: Error: QuorvaneSDK Settings Error after try validated API Key. Check if API key has a valid value")));
	ASSERT_EQ(GEngine->PriorityScreenMessages.Num(), 1);
	EXPECT_EQ(GEngine->PriorityScreenMessages[0].ScreenMessage, FString(TEXT("QuorvaneSDKSettings: No API key set in project settings")));
	EXPECT_FLOAT_EQ(GEngine->PriorityScreenMessages[0].TimeToDisplay, 10.f);
}

// One ini text and the value the switch has before it is read. A null log line means that no
// message about the switch may appear.
struct FStagingIniCase
{
	const TCHAR* Ini;
	const TCHAR* StartValue;
	bool bExpectedStaging;
	const TCHAR* ExpectedLogLine;
};

class FQuorvaneSDKStagingFromIni : public FQuorvaneSDKSettingsTest
{
};

TEST_F(FQuorvaneSDKStagingFromIni, TheDeveloperSectionSetsTheStagingSwitchWhenTheKeyIsPresent)
{
	// In the first two rows the start value is the opposite of the result, which proves that the
	// ini changed it. The third row starts at 1 and stays on, because a section without the key
	// leaves the switch alone.
	const FStagingIniCase Cases[] = {
		{TEXT("[/Script/QuorvaneSDK.QuorvaneSDKSettingsDev]\nStagingDeveloperAPI=True\n"), TEXT("0"), true, TEXT("LogTemp: Warning: Quorvane.Dev.StagingEnv enabled: true")},
		{TEXT("[/Script/QuorvaneSDK.QuorvaneSDKSettingsDev]\nStagingDeveloperAPI=False\n"), TEXT("1"), false, TEXT("LogTemp: Warning: Quorvane.Dev.StagingEnv enabled: false")},
		{TEXT("[/Script/QuorvaneSDK.QuorvaneSDKSettingsDev]\nOther=1\n"), TEXT("1"), true, nullptr},
		{TEXT("; no developer section\n"), TEXT("0"), false, nullptr},
	};
	for (const FStagingIniCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Ini);
		WriteConfigFile(TEXT("DefaultQuorvane.ini"), Case.Ini);
		// Drops the cached copy of the file; otherwise the settings could be read from the text of
		// the previous row.
		GConfig->UnloadFile(GetConfigPath(TEXT("DefaultQuorvane.ini")));
		QuorvaneSDKConsoleVariables::CVarStagingEnv->Set(Case.StartValue);

		FLogCapture Capture;
		// Creating a settings object is what applies the developer section. The object itself is
		// not needed, only its effect on the switch and the log.
		NewObject<UQuorvaneSDKSettings>(GetTransientPackage());
		EXPECT_EQ(QuorvaneSDKConsoleVariables::CVarStagingEnv.GetValueOnGameThread(), Case.bExpectedStaging);
		if (Case.ExpectedLogLine)
		{
			EXPECT_TRUE(Capture.ContainsLine(Case.ExpectedLogLine));
		}
		else
		{
			EXPECT_FALSE(Capture.ContainsMessage(TEXT("Quorvane.Dev.StagingEnv enabled")));
		}
	}
}

struct FUrlCase
{
	const TCHAR* Root;
	bool bStaging;
	const TCHAR* Expected;
};

TEST(QuorvaneSDKUrls, StagingRewriteFollowsTheSwitchOnEveryCall)
{
	FServiceRootsGuard Guard;
	// The third row shows that the rewrite ignores case and covers every occurrence: both QuorVane
	// in the host and quorvane in the path become quorvanestaging. A root without the name passes
	// through unchanged even with staging on.
	const FUrlCase Cases[] = {
		{TEXT("https://api.quorvane.example/integrations"), false, TEXT("https://api.quorvane.example/integrations")},
		{TEXT("https://api.quorvane.example/integrations"), true, TEXT("https://api.quorvanestaging.example/integrations")},
		{TEXT("https://QuorVane.example/quorvane"), true, TEXT("https://quorvanestaging.example/quorvanestaging")},
		{TEXT("https://api.other.example/integrations"), true, TEXT("https://api.other.example/integrations")},
	};
	for (const FUrlCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Root);
		UQuorvaneSDKSettings::ApiRootURL = Case.Root;
		// The CDN root gets a trailing slash, so the two getters must each use their own root and
		// keep its ending.
		UQuorvaneSDKSettings::CdnURL = FString(Case.Root) + TEXT("/");
		QuorvaneSDKConsoleVariables::CVarStagingEnv->Set(Case.bStaging ? TEXT("1") : TEXT("0"));
		EXPECT_TRUE(UQuorvaneSDKSettings::GetApiURL().Equals(Case.Expected, ESearchCase::CaseSensitive));
		EXPECT_TRUE(UQuorvaneSDKSettings::GetCdnURL().Equals(FString(Case.Expected) + TEXT("/"), ESearchCase::CaseSensitive));
	}
	EXPECT_EQ(UQuorvaneSDKSettings::InsertStatingURL(TEXT("https://quorvane.example/")), FString(TEXT("https://quorvanestaging.example/")));
}

TEST(QuorvaneSDKUrls, ImageSizeSuffixes)
{
	FServiceRootsGuard Guard;
	// The position in this list is the numeric value of the enum. Value 0 adds a lone question
	// mark, while value 7 adds nothing at all.
	const TCHAR* const Expected[] = {TEXT("?"), TEXT("?extrasmall"), TEXT("?small"), TEXT("?medium"), TEXT("?large"), TEXT("?extralarge"), TEXT("?fullhd"), TEXT("")};
	for (int32 Size = 0; Size < 8; ++Size)
	{
		SCOPED_TRACE(Size);
		EXPECT_EQ(UQuorvaneUtilsCommon::GetImageSizeExtension(static_cast<EImageRequestSize>(Size)), FString(Expected[Size]));
	}
	EXPECT_EQ(UQuorvaneUtilsCommon::AppendImageSize(TEXT("https://cdn/a.jpg"), EImageRequestSize::EIRS_Profile), FString(TEXT("https://cdn/a.jpg?extrasmall")));
	UQuorvaneSDKSettings::CdnURL = TEXT("https://cdn.quorvane.example/");
	// The result is built from the CDN root, the images folder, the file name and the size suffix,
	// in that order.
	EXPECT_EQ(UQuorvaneUtilsCommon::GetImageCdnURL(TEXT("front.jpg"), EImageRequestSize::EIRS_FullHD), FString(TEXT("https://cdn.quorvane.example/images/front.jpg?fullhd")));
}

struct FShouldLogCase
{
	int32 VerboseLevel;
	int32 MessageLevel;
	bool bExpected;
};

TEST(QuorvaneSDKLog, ALineIsWrittenWhenItsLevelIsAtLeastTheVariable)
{
	FServiceRootsGuard Guard;
	// A higher variable lets less through. At 1, a message of level 0 is dropped while levels 1
	// and 2 are written; at -1 even level 0 passes.
	const FShouldLogCase Cases[] = {
		{0, 0, true}, {0, 1, true}, {0, 2, true},
		{1, 0, false}, {1, 1, true}, {1, 2, true},
		{2, 0, false}, {2, 1, false}, {2, 2, true},
		{-1, 0, true},
	};
	for (const FShouldLogCase& Case : Cases)
	{
		SCOPED_TRACE(*FString::Printf(TEXT("variable %d, level %d"), Case.VerboseLevel, Case.MessageLevel));
		QuorvaneSDKConsoleVariables::CVarVerboseLevel->Set(*FString::FromInt(Case.VerboseLevel));
		EXPECT_EQ(QuorvaneSDKLog::ShouldLog(Case.MessageLevel), Case.bExpected);
	}
}

// Reads process-wide values, so the default checks rely on other tests restoring the variables
// they set through the guard.
TEST(QuorvaneSDKConsoleVariables, RegisteredWithTheirDefaultsAndFlags)
{
	IConsoleVariable* Verbose = IConsoleManager::Get().FindConsoleVariable(TEXT("QuorvaneSKD.Log.VerboseLevel"));
	IConsoleVariable* Staging = IConsoleManager::Get().FindConsoleVariable(TEXT("Quorvane.Dev.StagingEnv"));
	IConsoleVariable* Debug = IConsoleManager::Get().FindConsoleVariable(TEXT("Quorvane.Request.RequestDebug"));
	ASSERT_TRUE(Verbose && Staging && Debug);
	EXPECT_EQ(Verbose->GetInt(), 0);
	EXPECT_FALSE(Staging->GetBool());
	EXPECT_EQ(Debug->GetInt(), 0);
	EXPECT_TRUE((static_cast<uint32>(Staging->GetFlags()) & 0x2000u) != 0);
	EXPECT_TRUE(FString(Debug->GetHelp()).StartsWith(TEXT("Print on console request information0: Disabled\n"), ESearchCase::CaseSensitive));
}

TEST(QuorvaneUtilsCommon, AppendsLinesToALogFile)
{
	// Bits of the cycle counter go into the folder name to make it unlikely that a folder left by
	// another run is reused; old lines in the file would break the exact comparison below.
	const FString Dir = FPaths::Combine(FPlatformProcess::UserTempDir(), FString::Printf(TEXT("qv-log-%d"), static_cast<int32>(FPlatformTime::Cycles64() & 0xffff)));
	ASSERT_TRUE(UQuorvaneUtilsCommon::AppendStringToFileLog({TEXT("a"), TEXT("b")}, TEXT("log.txt"), Dir));
	// The second call must add to the file and not replace it: a and b from the first call are
	// followed by c, each ending in a newline.
	ASSERT_TRUE(UQuorvaneUtilsCommon::AppendStringToFileLog({TEXT("c")}, TEXT("log.txt"), Dir));
	FString Contents;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Contents, *FPaths::Combine(Dir, TEXT("log.txt"))));
	EXPECT_EQ(Contents, FString(TEXT("a\nb\nc\n")));
	EXPECT_TRUE(UQuorvaneUtilsCommon::FileExist(TEXT("log.txt"), Dir));
	EXPECT_FALSE(UQuorvaneUtilsCommon::FileExist(TEXT("missing.txt"), Dir));
	// Removes the folder together with its contents, and does not treat a missing folder as an
	// error.
	IFileManager::Get().DeleteDirectory(*Dir, false, true);
}
