#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetRenderingLibrary.generated.h"

class UTexture2D;

UCLASS(meta = (ScriptName = "RenderingLibrary"))
class ENGINE_API UKismetRenderingLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** Imports an image file (PNG, JPEG or BMP, told by its content) as a transient texture; null when it cannot. */
	UFUNCTION(BlueprintCallable, Category = "Rendering", meta = (WorldContext = "WorldContextObject"))
	static UTexture2D* ImportFileAsTexture2D(UObject* WorldContextObject, const FString& Filename);
};
