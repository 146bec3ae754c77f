#pragma once

#include "CoreMinimal.h"
#include "QuorvaneJsonTypes.generated.h"

/** Type of a JSON value; numbered as the engine's JSON types. */
UENUM(BlueprintType)
enum class EQrvJson : uint8
{
	None = 0,
	Null = 1,
	String = 2,
	Number = 3,
	Boolean = 4,
	Array = 5,
	Object = 6,
};
