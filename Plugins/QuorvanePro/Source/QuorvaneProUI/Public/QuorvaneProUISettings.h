#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "UObject/SoftObjectPtr.h"
#include "QuorvaneProUISettings.generated.h"

class UQuorvaneUIStyleConfiguration;

/** The style configuration asset that themes every widget of the Quorvane widget library. */
UCLASS(config = Quorvane, defaultconfig, meta = (DisplayName = "Quorvane Pro UI Settings"))
class QUORVANEPROUI_API UQuorvaneProUISettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	UQuorvaneProUISettings(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

#if WITH_EDITOR
	/** The UI subsystem loads the style again, so that every later lookup follows the edit. */
	virtual void PostEditChangeChainProperty(FPropertyChangedChainEvent& PropertyChangedEvent) override;
#endif

	/** The project's style: colours, font schemas and icon fonts of the widget library. */
	UPROPERTY(Config, EditAnywhere, BlueprintReadWrite, Category = "QuorvaneStyling")
	TSoftObjectPtr<UQuorvaneUIStyleConfiguration> ProjectUIConfiguration;
};
