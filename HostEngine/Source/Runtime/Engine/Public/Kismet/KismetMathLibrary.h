/*
 * Gives Blueprint graphs double addition as a pure, stateless node computed inline; a sum too
 * large for a double becomes infinity, not an error.
 */
#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetMathLibrary.generated.h"

/** Arithmetic for Blueprints. */
UCLASS()
class ENGINE_API UKismetMathLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** A + B */
	UFUNCTION(BlueprintPure, meta = (DisplayName = "double + double", CompactNodeTitle = "+", Keywords = "+ add plus"), Category = "Math|Float")
	static double Add_DoubleDouble(double A, double B) { return A + B; }
};
