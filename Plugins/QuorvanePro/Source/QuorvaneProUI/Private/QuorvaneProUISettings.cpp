/*
 * Gives the UI settings a default style asset and passes every editor change on to the subsystem,
 * which keeps the loaded style that lookups read.
 */
#include "QuorvaneProUISettings.h"

#include "QuorvaneUISubsystem.h"
#include "Styling/QuorvaneUIStyleConfiguration.h"
#include "UObject/ConstructorHelpers.h"

UQuorvaneProUISettings::UQuorvaneProUISettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CategoryName = TEXT("Plugins");

	ConstructorHelpers::FObjectFinder<UQuorvaneUIStyleConfiguration> DefaultStyle(TEXT("/QuorvanePro/Widgets/QrvUILightStyle.QrvUILightStyle"));
	// Without the asset the property is left as it was.
	if (DefaultStyle.Succeeded())
	{
		ProjectUIConfiguration = DefaultStyle.Object;
	}
}

#if WITH_EDITOR
void UQuorvaneProUISettings::PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent)
{
	Super::PostEditChangeChainProperty(PropertyChangedEvent);
	// Get gives null while there is no engine.
	if (UQuorvaneUISubsystem* Subsystem = UQuorvaneUISubsystem::Get())
	{
		Subsystem->RefreshSettingsReferences();
	}
}
#endif
