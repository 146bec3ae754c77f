#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Layout/Geometry.h"
#include "SlateBlueprintLibrary.generated.h"

/** Conversions between a widget's geometry and the window, as widgets' handlers need them. */
UCLASS()
class UMG_API USlateBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/** A point of the window (absolute, in screen pixels) in the local space of Geometry. */
	static FVector2D AbsoluteToLocal(const FGeometry& Geometry, FVector2D AbsoluteCoordinate);
	/** A point of Geometry's local space on the window. */
	static FVector2D LocalToAbsolute(const FGeometry& Geometry, FVector2D LocalCoordinate);
};
