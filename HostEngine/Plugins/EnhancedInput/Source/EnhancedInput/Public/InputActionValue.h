/*
 * Carries one input reading as a three-axis vector plus a type that says how many of the axes
 * count. The constructors set the type and leave the axes past it at zero, so a caller can read
 * the value at another width without checking the type first. The typed reads are views of the
 * stored vector and leave it unchanged.
 */
#pragma once

#include "CoreMinimal.h"
#include "InputActionValue.generated.h"

/** How many axes an action's value has. */
UENUM(BlueprintType)
enum class EInputActionValueType : uint8
{
	Boolean,
	Axis1D,
	Axis2D,
	Axis3D,
};

/**
 * The value of an input action: up to three axes, read as the action's type (Get<bool>, Get<float>,
 * Get<FVector2D>, Get<FVector>). Axes beyond the type's are zero.
 */
USTRUCT(BlueprintType)
struct ENHANCEDINPUT_API FInputActionValue
{
	GENERATED_BODY()

public:
	using Axis1D = float;
	using Axis2D = FVector2D;
	using Axis3D = FVector;

	FInputActionValue() = default;
	FInputActionValue(bool bInValue) : Value(bInValue ? 1.0 : 0.0, 0.0, 0.0), ValueType(EInputActionValueType::Boolean) {}
	FInputActionValue(Axis1D InValue) : Value(InValue, 0.0, 0.0), ValueType(EInputActionValueType::Axis1D) {}
	FInputActionValue(const Axis2D& InValue) : Value(InValue.X, InValue.Y, 0.0), ValueType(EInputActionValueType::Axis2D) {}
	FInputActionValue(const Axis3D& InValue) : Value(InValue), ValueType(EInputActionValueType::Axis3D) {}
	/** The value cut down to the type's axes. */
	FInputActionValue(EInputActionValueType InValueType, Axis3D InValue) : Value(InValue), ValueType(InValueType)
	{
		/* Boolean and Axis1D keep X alone, so (3, 4, 5) becomes (3, 0, 0); Axis2D loses only Z and
		   becomes (3, 4, 0). X is not rounded, so a Boolean built here can hold 0.3. */
		if (ValueType == EInputActionValueType::Boolean || ValueType == EInputActionValueType::Axis1D)
		{
			Value.Y = 0.0;
		}
		if (ValueType != EInputActionValueType::Axis3D)
		{
			Value.Z = 0.0;
		}
	}

	template <typename T>
	T Get() const;

	EInputActionValueType GetValueType() const { return ValueType; }
	float GetMagnitudeSq() const { return static_cast<float>(Value.SizeSquared()); }
	float GetMagnitude() const { return static_cast<float>(Value.Size()); }
	bool IsNonZero(float Tolerance = UE_KINDA_SMALL_NUMBER) const { return GetMagnitudeSq() >= Tolerance * Tolerance; }
	FString ToString() const;

	/* Exact comparison, type included: true and 1.0f both store (1, 0, 0) yet are unequal. */
	friend bool operator==(const FInputActionValue& A, const FInputActionValue& B) { return A.ValueType == B.ValueType && A.Value == B.Value; }

private:
	FVector Value = FVector::ZeroVector;
	EInputActionValueType ValueType = EInputActionValueType::Boolean;
};

/* Goes by the length over all axes, so (0, 1, 0) reads as true although the float read gives 0. */
template <>
inline bool FInputActionValue::Get<bool>() const
{
	return IsNonZero();
}

template <>
inline float FInputActionValue::Get<float>() const
{
	return static_cast<float>(Value.X);
}

template <>
inline FVector2D FInputActionValue::Get<FVector2D>() const
{
	return FVector2D(Value.X, Value.Y);
}

template <>
inline FVector FInputActionValue::Get<FVector>() const
{
	return Value;
}
