#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "PanoramicViewConfig.generated.h"

/** The panoramic view: a fixed camera that only looks around, within limits and smoothed. */
UCLASS(EditInlineNew)
class QUORVANEPRO_API UPanoramicViewConfig : public UQuorvaneViewConfig
{
	GENERATED_BODY()

public:
	UPanoramicViewConfig(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
