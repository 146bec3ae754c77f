// The engine's plug-ins and modules the feature plug-in builds on, and what they hold so far.
#include "EngineFixture.h"
#include "TestPrinters.h"

#include "ConsoleVariablesAsset.h"
#include "FileMediaSource.h"
#include "HAL/IConsoleManager.h"
#include "Interfaces/IPluginManager.h"
#include "Modules/ModuleManager.h"

namespace
{
	// Gives the project a plug-in that lists the engine's plug-ins as its dependencies. The
	// descriptor is written in PrepareProject because it has to be on disk before the engine
	// starts and looks for plug-ins.
	class FEnginePluginsTest : public FEngineFixture
	{
	protected:
		void PrepareProject() override
		{
			WriteProjectFile(TEXT("Plugins/Feature/Feature.uplugin"), TEXT(R"({
				"FileVersion": 3,
				"Plugins": [
					{ "Name": "EnhancedInput", "Enabled": true },
					{ "Name": "VariantManagerContent", "Enabled": true },
					{ "Name": "ConsoleVariablesEditor", "Enabled": true }
				]
			})"));
		}
	};
}

TEST_F(FEnginePluginsTest, APluginListingTheEnginePluginsEnablesThemAndTheirModulesLoad)
{
	// The plug-in's name, then a module belonging to it. The last pair shows that the two can
	// differ.
	const TCHAR* const Plugins[][2] = {
		{TEXT("EnhancedInput"), TEXT("EnhancedInput")},
		{TEXT("VariantManagerContent"), TEXT("VariantManagerContent")},
		{TEXT("ConsoleVariablesEditor"), TEXT("ConsoleVariablesEditorRuntime")},
	};
	for (const auto& Entry : Plugins)
	{
		SCOPED_TRACE(Entry[0]);
		const TSharedPtr<IPlugin> Plugin = IPluginManager::Get().FindPlugin(Entry[0]);
		ASSERT_TRUE(Plugin.IsValid());
		EXPECT_TRUE(Plugin->IsEnabled());
		// The project's plug-in merely refers to these, so they have to be found among the
		// engine's own.
		EXPECT_EQ(Plugin->GetLoadedFrom(), EPluginLoadedFrom::Engine);
		EXPECT_EQ(IPluginManager::Get().FindPluginFromModule(Entry[1]), Plugin);
		EXPECT_NE(FModuleManager::Get().LoadModule(Entry[1]), nullptr);
	}
	// Navigation and media are modules of the engine itself.
	for (const TCHAR* Module : {TEXT("NavigationSystem"), TEXT("AIModule"), TEXT("MediaAssets"), TEXT("AssetRegistry")})
	{
		SCOPED_TRACE(Module);
		EXPECT_NE(FModuleManager::Get().LoadModule(Module), nullptr);
	}
}

TEST_F(FEnginePluginsTest, AConsoleVariablesPresetRunsItsCommandsThroughTheConsole)
{
	// Registers the variables that the preset names, with starting values that differ from the
	// preset's so that a change can be seen.
	TAutoConsoleVariable<int32> Quality(TEXT("Test.Preset.Quality"), 1, TEXT(""));
	TAutoConsoleVariable<FString> Label(TEXT("Test.Preset.Label"), TEXT("none"), TEXT(""));
	ASSERT_TRUE(WriteContentPackage(TEXT("Presets/CV_Test"), TEXT(R"({
		"Class": "/Script/ConsoleVariablesEditorRuntime.ConsoleVariablesAsset",
		"Properties": {
			"VariableCollectionDescription": "test preset",
			"SavedCommands": [
				{ "CommandName": "Test.Preset.Quality", "CommandValueAsString": "3" },
				{ "CommandName": "Test.Preset.Label", "CommandValueAsString": "high", "CheckedState": "Unchecked" }
			]
		}
	})")));
	UConsoleVariablesAsset* Preset = LoadObject<UConsoleVariablesAsset>(nullptr, TEXT("/Game/Presets/CV_Test.CV_Test"));
	ASSERT_NE(Preset, nullptr);
	EXPECT_EQ(Preset->GetVariableCollectionDescription(), FString(TEXT("test preset")));

	// True limits the run to ticked entries. An entry without a CheckedState counts as ticked, so
	// Quality goes from 1 to 3 while Label keeps its value.
	Preset->ExecuteSavedCommands(GetGameWorld(), true);
	EXPECT_EQ(Quality.GetValueOnGameThread(), 3);
	EXPECT_EQ(Label.GetValueOnGameThread(), FString(TEXT("none"))) << "unticked entries only when all are asked for";

	Preset->ExecuteSavedCommands(GetGameWorld(), false);
	EXPECT_EQ(Label.GetValueOnGameThread(), FString(TEXT("high")));
}

TEST_F(FEnginePluginsTest, AFileMediaSourceNamesItsFileByFullPath)
{
	// Validate accepts this text under a movie's name: the file has to exist, but its content
	// isn't checked.
	ASSERT_TRUE(WriteProjectFile(TEXT("Content/Movies/Intro.mp4"), TEXT("not really a video")));
	UFileMediaSource* Source = NewObject<UFileMediaSource>();
	const FString Full = GetProjectDir() / TEXT("Content/Movies/Intro.mp4");
	Source->SetFilePath(Full);
	EXPECT_EQ(Source->FilePath, Full);
	EXPECT_EQ(Source->GetFullPath(), Full);
	EXPECT_EQ(Source->GetUrl(), TEXT("file://") + Full);
	EXPECT_TRUE(Source->Validate());

	// The leading "./" stands for the project's Content directory and not for the working
	// directory, so the result equals the full path above.
	Source->SetFilePath(TEXT("./Movies/Intro.mp4"));
	EXPECT_EQ(Source->GetFullPath(), Full) << "relative to the project's content";
	// The directory exists but the file doesn't, which is enough for Validate to fail.
	Source->SetFilePath(GetProjectDir() / TEXT("Content/Movies/Missing.mov"));
	EXPECT_FALSE(Source->Validate());
}
