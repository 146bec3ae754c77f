#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialInterface.generated.h"

/** A surface material from content; the headless engine keeps only its name. */
UCLASS(BlueprintType)
class ENGINE_API UMaterialInterface : public UObject
{
	GENERATED_BODY()
};
