#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "MaterialParameterCollection.generated.h"

/** A named set of scalar and vector parameters that materials share; content holds them. */
UCLASS(BlueprintType)
class ENGINE_API UMaterialParameterCollection : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Material")
	TMap<FName, float> ScalarParameters;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Material")
	TMap<FName, FLinearColor> VectorParameters;
};
