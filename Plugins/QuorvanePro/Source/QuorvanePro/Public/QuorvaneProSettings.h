/*
 * Holds the plug-in's project-wide settings, which the engine reads from the Quorvane config files
 * into the class default object and shows in the project settings. Edits are saved to the
 * project's default config file, so the whole project shares them. The assets are named by soft
 * references, so reading the settings does not load them. One method acts on the settings: it
 * takes the world in which to run the console-variables preset.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"
#include "QuorvaneProSettings.generated.h"

/* Forward declarations are enough here, because the class uses these types just through soft
   references and a pointer. */
class UConsoleVariablesAsset;
class UInputMappingContext;
class UMaterialParameterCollection;
class UMinimapConfigAsset;
class UUnitVolumeConfig;
class UWorld;

/** Configurations for the Quorvane Pro */
UCLASS(config = Quorvane, defaultconfig)
class QUORVANEPRO_API UQuorvaneProSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	/* Runs before the config values are read, so a value stored in the config file replaces
	   whatever the constructor or a member initialiser has set. */
	UQuorvaneProSettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	virtual void PostLoad() override;
#if WITH_EDITOR
	/* The base class declares this hook in editor builds alone, so the override needs the same
	   guard or other builds fail to compile. */
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "General|InputManager", meta = (ToolTip = "If true UQuorvaneInputSubsystem will initialize User Input Activity to detect if the user is AFK"))
	bool bAutoStartUserInputDetection = true;

	/* The default of 300 seconds is five minutes. Units affects how the editor shows the number;
	   code reads plain seconds. */
	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "General|InputManager", meta = (ToolTip = "Time delay to determinate if the user is AFK in seconds", Units = "Seconds"))
	float SecondsInactivityDetectionTime = 300.f;

	/* Get() on a soft reference returns null both when no asset is set and when the asset is not
	   loaded yet; IsNull() tells the two cases apart. */
	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "General|Input")
	TSoftObjectPtr<UInputMappingContext> DefaultInteractionInputMapping;

	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "General|Input")
	TSoftObjectPtr<UInputMappingContext> DefaultMovementInputMapping;

	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "General|Input")
	TSoftObjectPtr<UInputMappingContext> DefaultTouchInputMapping;

	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "General|Input")
	TSoftObjectPtr<UInputMappingContext> DefaultDetectionInputMapping;

	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "UnitVolume", meta = (ToolTip = "Default configuration asset for the visual part of the UnitVolumes"))
	TSoftObjectPtr<UUnitVolumeConfig> UnitVolumeConfig;

	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "Section Cutting", meta = (ToolTip = "Material parameter collection of the section cut. NOTE: No need to touch."))
	TSoftObjectPtr<UMaterialParameterCollection> SectionCuttingCollection;

	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "Minimap")
	TSoftObjectPtr<UMinimapConfigAsset> MinimapDataAsset;

	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "Console Commands Quality", meta = (ToolTip = "Override Console Variables project based on a Preset. If it's null won't be appliyed"))
	TSoftObjectPtr<UConsoleVariablesAsset> OverrideConsolesVariable;

	/** Runs the commands of the console-variables preset, when one is set, in the world where play starts. */
	void ApplyOverrideConsoleVariables(UWorld* World) const;
};
