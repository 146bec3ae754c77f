/*
 * Chooses the classes for new input components and player input objects: the configured class if
 * it is usable, otherwise the engine's base class. An unset class falls back silently, while one
 * that is set but unusable logs a warning first.
 */
#include "GameFramework/InputSettings.h"

#include "Components/InputComponent.h"
#include "EngineLog.h"
#include "GameFramework/PlayerInput.h"

UClass* UInputSettings::GetDefaultInputComponentClass()
{
	const UInputSettings* Settings = GetDefault<UInputSettings>();
	if (Settings && !Settings->DefaultInputComponentClass.IsNull())
	{
		if (UClass* Class = Settings->DefaultInputComponentClass.Get())
		{
			return Class;
		}
		UE_LOG(LogEngine, Warning, TEXT("Input settings: the default input component class %s is not a loaded input component class; UInputComponent is used"),
			*Settings->DefaultInputComponentClass.ToString());
	}
	return UInputComponent::StaticClass();
}

UClass* UInputSettings::GetDefaultPlayerInputClass()
{
	const UInputSettings* Settings = GetDefault<UInputSettings>();
	if (Settings && !Settings->DefaultPlayerInputClass.IsNull())
	{
		UClass* Class = Settings->DefaultPlayerInputClass.Get();
		// A loaded class of the wrong kind is refused too, because APlayerController creates a
		// UPlayerInput from the result.
		if (Class && Class->IsChildOf(UPlayerInput::StaticClass()))
		{
			return Class;
		}
		UE_LOG(LogEngine, Warning, TEXT("Input settings: the default player input class %s is not a loaded player input class; UPlayerInput is used"),
			*Settings->DefaultPlayerInputClass.ToString());
	}
	return UPlayerInput::StaticClass();
}
