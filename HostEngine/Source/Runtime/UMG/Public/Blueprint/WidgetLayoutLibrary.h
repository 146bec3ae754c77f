#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "WidgetLayoutLibrary.generated.h"

/** Sizes and positions of the game viewport, as widgets see them. */
UCLASS()
class UMG_API UWidgetLayoutLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** The mouse on the viewport, in widget units (pixels over the viewport scale); zero when it is not over the viewport. */
	UFUNCTION(BlueprintPure, Category = "Viewport", meta = (WorldContext = "WorldContextObject"))
	static FVector2D GetMousePositionOnViewport(UObject* WorldContextObject);
	/** The platform's cursor, in screen pixels (the game viewport sits at the screen's origin); zero without an application. */
	UFUNCTION(BlueprintPure, Category = "Viewport")
	static FVector2D GetMousePositionOnPlatform();
	/** The viewport's size in pixels; zero without a viewport. */
	UFUNCTION(BlueprintPure, Category = "Viewport", meta = (WorldContext = "WorldContextObject"))
	static FVector2D GetViewportSize(UObject* WorldContextObject);
	/** The scale widgets are drawn at on the viewport; 1 without a viewport. */
	UFUNCTION(BlueprintPure, Category = "Viewport", meta = (WorldContext = "WorldContextObject"))
	static float GetViewportScale(const UObject* WorldContextObject);
};
