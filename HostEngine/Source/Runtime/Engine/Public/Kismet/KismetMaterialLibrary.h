#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetMaterialLibrary.generated.h"

class UMaterialParameterCollection;

/** Reads and writes of a parameter collection's values in the context's world. */
UCLASS(meta = (ScriptName = "MaterialLibrary"))
class ENGINE_API UKismetMaterialLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** Logs and does nothing without a world or collection, or when the collection has no such parameter. */
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static void SetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName, float ParameterValue);
	UFUNCTION(BlueprintCallable, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static void SetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName, const FLinearColor& ParameterValue);
	/** 0 when it cannot be read. */
	UFUNCTION(BlueprintPure, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static float GetScalarParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName);
	/** Transparent black when it cannot be read. */
	UFUNCTION(BlueprintPure, Category = "Rendering|Material", meta = (WorldContext = "WorldContextObject"))
	static FLinearColor GetVectorParameterValue(UObject* WorldContextObject, UMaterialParameterCollection* Collection, FName ParameterName);
};
