/*
 * Turns an action value into text by its type, showing just the axes that type has: an Axis1D of
 * 0.5 gives "0.500".
 */
#include "InputActionValue.h"

FString FInputActionValue::ToString() const
{
	switch (ValueType)
	{
	case EInputActionValueType::Boolean:
		return Get<bool>() ? FString(TEXT("true")) : FString(TEXT("false"));
	case EInputActionValueType::Axis1D:
		return FString::Printf(TEXT("%3.3f"), Value.X);
	case EInputActionValueType::Axis2D:
		return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), Value.X, Value.Y);
	default:
		return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), Value.X, Value.Y, Value.Z);
	}
}
