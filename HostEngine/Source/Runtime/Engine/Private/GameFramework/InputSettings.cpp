#include "GameFramework/InputSettings.h"

#include "Components/InputComponent.h"
#include "EngineLog.h"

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
