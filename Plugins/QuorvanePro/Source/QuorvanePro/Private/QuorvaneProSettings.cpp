/*
 * Holds the plugin's project-wide defaults: idle detection, input mappings, and the assets for
 * unit volumes, section cutting and the minimap. The constructor fills them in from the plugin's
 * own content. At game start the game instance subsystem calls ApplyOverrideConsoleVariables on
 * the default object to run an optional preset.
 */
#include "QuorvaneProSettings.h"

#include "ConsoleVariablesAsset.h"
#include "Engine/World.h"
#include "ExtraFeatures/Minimap/MinimapConfigAsset.h"
#include "Features/UnitVolume/UnitVolumeConfig.h"
#include "InputMappingContext.h"
#include "Materials/MaterialParameterCollection.h"
#include "UObject/ConstructorHelpers.h"

namespace
{
	/** The asset at Path found the way constructors find content (rooted, reported by the finder when missing). */
	template <typename T>
	void FindDefault(TSoftObjectPtr<T>& OutReference, const TCHAR* Path)
	{
		// The engine allows this finder only while a constructor runs, so the helper must not be
		// called from elsewhere. A missing asset leaves the reference as it was.
		ConstructorHelpers::FObjectFinder<T> Finder(Path);
		if (Finder.Succeeded())
		{
			OutReference = Finder.Object;
		}
	}
}

UQuorvaneProSettings::UQuorvaneProSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CategoryName = TEXT("Plugins");
	bAutoStartUserInputDetection = true;
	// Five minutes.
	SecondsInactivityDetectionTime = 300.f;

	// This path omits the object name; the finder then takes the object named like its package.
	FindDefault(UnitVolumeConfig, TEXT("/QuorvanePro/Features/UnitVolumeConfiguration/UnitVolumeBaseConfig"));
	FindDefault(SectionCuttingCollection, TEXT("/QuorvanePro/Features/SectionCuttingVolume/Material/SectionCuttingVolumeV2.SectionCuttingVolumeV2"));
	FindDefault(DefaultInteractionInputMapping, TEXT("/QuorvanePro/Core/Inputs/Interaction/IMC_Interaction.IMC_Interaction"));
	FindDefault(DefaultMovementInputMapping, TEXT("/QuorvanePro/Core/Inputs/MovementChar/IMC_BaseCharacter.IMC_BaseCharacter"));
	FindDefault(DefaultTouchInputMapping, TEXT("/QuorvanePro/Core/Inputs/Touch/IMC_Touch.IMC_Touch"));
	FindDefault(DefaultDetectionInputMapping, TEXT("/QuorvanePro/Core/Inputs/Detection/IMC_InputDetection.IMC_InputDetection"));
	FindDefault(MinimapDataAsset, TEXT("/QuorvanePro/Features/Minimap/DA_MinimapSettings.DA_MinimapSettings"));
}

void UQuorvaneProSettings::PostLoad()
{
	Super::PostLoad();
}

#if WITH_EDITOR
void UQuorvaneProSettings::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
}
#endif

void UQuorvaneProSettings::ApplyOverrideConsoleVariables(UWorld* World) const
{
	// No preset chosen is a normal case and returns silently, while a chosen preset that fails to
	// load is logged as an error below.
	if (OverrideConsolesVariable.IsNull())
	{
		return;
	}
	// Blocks until the preset is loaded, so its commands have run before the caller goes on.
	const UConsoleVariablesAsset* Preset = OverrideConsolesVariable.LoadSynchronous();
	if (Preset == nullptr)
	{
		UE_LOG(LogTemp, Error, TEXT("QuorvaneProSettings :: Error to load OverrideConsolesVariable"));
		return;
	}
	Preset->ExecuteSavedCommands(World, false);
	UE_LOG(LogTemp, Log, TEXT("QuorvaneProSettings :: Apply Override Console Variables"));
}
