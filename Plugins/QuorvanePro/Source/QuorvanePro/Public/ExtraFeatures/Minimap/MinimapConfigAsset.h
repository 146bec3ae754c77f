#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "MinimapConfigAsset.generated.h"

/** The minimap's floors, icon settings and widget settings. */
UCLASS(BlueprintType)
class QUORVANEPRO_API UMinimapConfigAsset : public UDataAsset
{
	GENERATED_BODY()
};
