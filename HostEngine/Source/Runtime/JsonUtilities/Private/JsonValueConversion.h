// The conversions of one JSON value into a property that the tree converter and the direct struct reader share, so
// that both fill a struct alike.
#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonValue.h"
#include "UObject/UnrealType.h"

namespace HostEngine::JsonUtilities
{
	/** Kinds read from a string, number or boolean; each refuses an array or an object. */
	bool IsScalarKind(const FProperty* Property);

	/** Delegates are never read from nor written to JSON. */
	bool IsDelegate(const FProperty* Property);

	/** A value that is neither an array nor an object into the property's value at OutValue; false if it does not fit. */
	bool ScalarToProperty(const FJsonValue& JsonValue, FProperty* Property, void* OutValue);
}
