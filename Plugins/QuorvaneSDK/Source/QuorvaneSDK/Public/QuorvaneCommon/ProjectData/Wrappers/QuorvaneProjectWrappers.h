#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "QuorvaneProjectWrappers.generated.h"

/** Registered with the wrapper classes; holds nothing. */
UCLASS()
class QUORVANESDK_API UQuorvaneProjectWrappers : public UObject
{
	GENERATED_BODY()
};
