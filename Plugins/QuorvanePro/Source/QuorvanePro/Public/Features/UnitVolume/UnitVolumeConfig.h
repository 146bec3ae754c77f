#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "UnitVolumeConfig.generated.h"

/** A configuration asset for UnitVolumeScene to have a color scheme and display parameters. */
UCLASS(BlueprintType)
class QUORVANEPRO_API UUnitVolumeConfig : public UDataAsset
{
	GENERATED_BODY()
};
