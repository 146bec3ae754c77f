#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "OrbitalViewConfig.generated.h"

/** The exterior view: a long arm that zooms between 500 and 1500, looking down 35 degrees at the start. */
UCLASS(EditInlineNew)
class QUORVANEPRO_API UOrbitalViewConfig : public UQuorvaneViewConfig
{
	GENERATED_BODY()

public:
	UOrbitalViewConfig(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
