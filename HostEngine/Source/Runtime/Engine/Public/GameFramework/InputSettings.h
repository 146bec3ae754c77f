#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "InputSettings.generated.h"

class UInputComponent;
class UPlayerInput;

/** The project's input settings ([/Script/Engine.InputSettings] of the Input config). */
UCLASS(Config = Input, DefaultConfig)
class ENGINE_API UInputSettings : public UObject
{
	GENERATED_BODY()

public:
	/** The class of the player controllers' player input. */
	UPROPERTY(Config, EditAnywhere, Category = "Default Classes")
	TSoftClassPtr<UPlayerInput> DefaultPlayerInputClass;

	/** The class of the input components of player controllers and possessed pawns. */
	UPROPERTY(Config, EditAnywhere, Category = "Default Classes")
	TSoftClassPtr<UInputComponent> DefaultInputComponentClass;

	/** Rotation input is scaled by the player controller's legacy yaw, pitch and roll scales. */
	UPROPERTY(Config, EditAnywhere, Category = "Input")
	bool bEnableLegacyInputScales = true;

	/** DefaultInputComponentClass, or UInputComponent when it is unset or not a loaded input component class. */
	static UClass* GetDefaultInputComponentClass();
	/** DefaultPlayerInputClass, or UPlayerInput when it is unset or not a loaded player input class. */
	static UClass* GetDefaultPlayerInputClass();
};
