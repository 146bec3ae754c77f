#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "WalkViewConfig.generated.h"

/** The first-person view: no arm length, so the camera sits at the pawn's eye point. */
UCLASS(EditInlineNew)
class QUORVANEPRO_API UWalkViewConfig : public UQuorvaneViewConfig
{
	GENERATED_BODY()

public:
	UWalkViewConfig(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());
};
