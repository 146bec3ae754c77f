#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "DataAsset.generated.h"

/** An asset that holds data only: content packages make instances of its subclasses. */
UCLASS(Abstract, BlueprintType)
class ENGINE_API UDataAsset : public UObject
{
	GENERATED_BODY()
};

/** A data asset that the asset manager can name by type and name. */
UCLASS(Abstract, BlueprintType)
class ENGINE_API UPrimaryDataAsset : public UDataAsset
{
	GENERATED_BODY()
};
