// The runtime settings: defaults found in the plug-in's content, ini overrides, a missing asset, the preset applied at play.
#include "ConsoleVariablesAsset.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "Features/UnitVolume/UnitVolumeConfig.h"
#include "HAL/IConsoleManager.h"
#include "InputMappingContext.h"
#include "Logging/HostEngineLog.h"
#include "Materials/MaterialParameterCollection.h"
#include "QuorvaneProSettings.h"
#include "QuorvaneProTestFixture.h"

#include <filesystem>

namespace
{
	// Checks the settings' class default object in two ways: by reading it after an engine start,
	// and by calling its preset function directly. PrepareProProject is the hook that runs before
	// a start; on the first start both strings are empty, so the project stays as installed.
	// Restart fills the strings, runs the hook again and boots a second time, so the settings are
	// built anew from the changed ini and content. The preset test needs no restart: it edits the
	// default object in memory and puts it back at the end.
	class FQuorvaneProSettingsTest : public FQuorvaneProFixture
	{
	protected:
		void PrepareProProject() override
		{
			if (!IniContents.IsEmpty())
			{
				WriteConfigFile(TEXT("DefaultQuorvane.ini"), IniContents);
			}
			if (!RemovedAsset.IsEmpty())
			{
				// Deletes from the project's own copy of the plug-in content. The name is a
				// package path below the content folder, without an extension.
				std::filesystem::remove(GetPluginContentFile(RemovedAsset).ToStdString());
			}
		}

		/** Starts the engine again with this ini and without this plug-in asset, capturing the start-up's log. */
		void Restart(const FString& InIniContents, const FString& InRemovedAsset)
		{
			// The engine has to go down first, because the settings look up their assets in the
			// constructor of the default object, which runs once per start.
			Engine.Exit();
			IniContents = InIniContents;
			RemovedAsset = InRemovedAsset;
			// Calls only the hook, not PrepareProject, so the plug-ins are not installed a second
			// time over the edited copy. Both strings must be set by now.
			PrepareProProject();
			ASSERT_TRUE(Engine.Init(Params));
		}

		FString IniContents;
		FString RemovedAsset;
	};

	// Asks for the default object on every call, since a pointer kept across Restart would belong
	// to the engine that was shut down.
	const UQuorvaneProSettings* Settings() { return GetDefault<UQuorvaneProSettings>(); }
}

TEST_F(FQuorvaneProSettingsTest, AFreshProjectFindsEveryDefaultAssetInThePluginContent)
{
	EXPECT_TRUE(Settings()->bAutoStartUserInputDetection);
	EXPECT_FLOAT_EQ(Settings()->SecondsInactivityDetectionTime, 300.f);
	EXPECT_EQ(Settings()->GetCategoryName(), FName(TEXT("Plugins")));
	EXPECT_EQ(Settings()->GetSectionName(), FName(TEXT("QuorvaneProSettings")));

	struct FCase
	{
		FSoftObjectPath Reference;
		const TCHAR* Path;
		const UClass* Class;
	};
	const FCase Cases[] = {
		{Settings()->DefaultInteractionInputMapping.ToSoftObjectPath(), TEXT("/QuorvanePro/Core/Inputs/Interaction/IMC_Interaction.IMC_Interaction"),
			UInputMappingContext::StaticClass()},
		{Settings()->DefaultMovementInputMapping.ToSoftObjectPath(), TEXT("/QuorvanePro/Core/Inputs/MovementChar/IMC_BaseCharacter.IMC_BaseCharacter"),
			UInputMappingContext::StaticClass()},
		{Settings()->DefaultTouchInputMapping.ToSoftObjectPath(), TEXT("/QuorvanePro/Core/Inputs/Touch/IMC_Touch.IMC_Touch"), UInputMappingContext::StaticClass()},
		{Settings()->DefaultDetectionInputMapping.ToSoftObjectPath(), TEXT("/QuorvanePro/Core/Inputs/Detection/IMC_InputDetection.IMC_InputDetection"),
			UInputMappingContext::StaticClass()},
		{Settings()->UnitVolumeConfig.ToSoftObjectPath(), TEXT("/QuorvanePro/Features/UnitVolumeConfiguration/UnitVolumeBaseConfig.UnitVolumeBaseConfig"),
			UUnitVolumeConfig::StaticClass()},
		{Settings()->SectionCuttingCollection.ToSoftObjectPath(), TEXT("/QuorvanePro/Features/SectionCuttingVolume/Material/SectionCuttingVolumeV2.SectionCuttingVolumeV2"),
			UMaterialParameterCollection::StaticClass()},
		{Settings()->MinimapDataAsset.ToSoftObjectPath(), TEXT("/QuorvanePro/Features/Minimap/DA_MinimapSettings.DA_MinimapSettings"), UMinimapConfigAsset::StaticClass()},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Path);
		EXPECT_EQ(Case.Reference.ToString(), FString(Case.Path));
		// ResolveObject finds objects already in memory and loads nothing, so a non-null result
		// proves that the start-up loaded the asset.
		UObject* Asset = Case.Reference.ResolveObject();
		ASSERT_NE(Asset, nullptr) << "the finder loaded it";
		EXPECT_TRUE(Asset->IsA(Case.Class));
		// A soft reference does not keep its target alive. Being rooted is what saves the asset
		// from garbage collection.
		EXPECT_TRUE(Asset->IsRooted());
	}
	// The preset is the one asset reference checked here that has no default, so a fresh project
	// overrides no console variables.
	EXPECT_TRUE(Settings()->OverrideConsolesVariable.IsNull());
}

TEST_F(FQuorvaneProSettingsTest, TheProjectIniOverridesTheDefaultsAndAMissingAssetIsReported)
{
	// Capturing starts before Restart because the missing asset is reported while the engine
	// boots.
	FLogCapture Log;
	Restart(TEXT("[/Script/QuorvanePro.QuorvaneProSettings]\n"
				 "bAutoStartUserInputDetection=False\n"
				 "SecondsInactivityDetectionTime=45.5\n"
				 "MinimapDataAsset=/Game/Minimap/DA_Other.DA_Other\n"),
		TEXT("Features/UnitVolumeConfiguration/UnitVolumeBaseConfig"));

	EXPECT_FALSE(Settings()->bAutoStartUserInputDetection);
	EXPECT_FLOAT_EQ(Settings()->SecondsInactivityDetectionTime, 45.5f);
	// This test creates no such asset; a soft reference holds its path whether or not the target
	// exists.
	EXPECT_EQ(Settings()->MinimapDataAsset.ToString(), FString(TEXT("/Game/Minimap/DA_Other.DA_Other")));
	EXPECT_FALSE(Settings()->DefaultTouchInputMapping.IsNull()) << "what the ini leaves alone keeps its default";
	EXPECT_TRUE(Settings()->UnitVolumeConfig.IsNull()) << "a missing asset leaves its reference empty";
	EXPECT_TRUE(Log.ContainsMessage(TEXT("CDO Constructor (QuorvaneProSettings): Failed to find /QuorvanePro/Features/UnitVolumeConfiguration/UnitVolumeBaseConfig")))
		<< *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
}

TEST_F(FQuorvaneProSettingsTest, ThePresetIsAppliedWhenSetAndReportedWhenItCannotLoad)
{
	TAutoConsoleVariable<int32> Quality(TEXT("Test.Pro.Quality"), 1, TEXT(""));
	// The command is stored as unchecked, yet the last case expects 3, so the checked state does
	// not hold a command back.
	ASSERT_TRUE(WriteContentPackage(TEXT("Presets/CV_High"), TEXT(R"({
		"Class": "/Script/ConsoleVariablesEditorRuntime.ConsoleVariablesAsset",
		"Properties": { "SavedCommands": [ { "CommandName": "Test.Pro.Quality", "CommandValueAsString": "3", "CheckedState": "Unchecked" } ] }
	})")));
	// This package exists but holds another class, which must be reported just like a deleted one.
	ASSERT_TRUE(WriteContentPackage(TEXT("Presets/NotAPreset"), TEXT(R"({ "Class": "/Script/QuorvanePro.UnitVolumeConfig" })")));

	struct FCase
	{
		const TCHAR* Preset;
		int32 ExpectedQuality;
		const TCHAR* ExpectedLine; // null: nothing logged
	};
	const FCase Cases[] = {
		{TEXT(""), 1, nullptr},
		{TEXT("/Game/Presets/Deleted.Deleted"), 1, TEXT("LogTemp: Error: QuorvaneProSettings :: Error to load OverrideConsolesVariable")},
		{TEXT("/Game/Presets/NotAPreset.NotAPreset"), 1, TEXT("LogTemp: Error: QuorvaneProSettings :: Error to load OverrideConsolesVariable")},
		{TEXT("/Game/Presets/CV_High.CV_High"), 3, TEXT("LogTemp: QuorvaneProSettings :: Apply Override Console Variables")},
	};
	UQuorvaneProSettings* Mutable = GetMutableDefault<UQuorvaneProSettings>();
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Preset);
		// Back to 1 before each case, so that a 3 can come only from this case's preset.
		Quality->Set(TEXT("1"));
		Mutable->OverrideConsolesVariable = TSoftObjectPtr<UConsoleVariablesAsset>(FSoftObjectPath(Case.Preset));
		// Opened after the reference is set, so it holds just what the call logs. The case with no
		// preset needs that, as it expects no line at all.
		FLogCapture Log;
		Mutable->ApplyOverrideConsoleVariables(GetGameWorld());
		EXPECT_EQ(Quality.GetValueOnGameThread(), Case.ExpectedQuality);
		if (Case.ExpectedLine)
		{
			EXPECT_TRUE(Log.ContainsLine(Case.ExpectedLine)) << *FString::Join(Log.GetFormattedLines(), TEXT("\n"));
		}
		else
		{
			EXPECT_EQ(Log.Num(), 0);
		}
	}
	// The default object is shared by whatever runs later in this engine, so the last preset must
	// not stay in it.
	Mutable->OverrideConsolesVariable.Reset();
}
