#pragma once

#include "CoreMinimal.h"
#include "Clipping.generated.h"

/** Whether a widget cuts what it and its children draw to its own bounds. */
UENUM(BlueprintType)
enum class EWidgetClipping : uint8
{
	/** Clipped as its parent clips; adds no clip of its own. */
	Inherit,
	/** Nothing it or its children draw shows outside its bounds. */
	ClipToBounds,
	ClipToBoundsWithoutIntersecting,
	ClipToBoundsAlways,
	OnDemand,
};
