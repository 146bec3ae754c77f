/*
 * Transforms an input value through modifier objects, each taking a value and returning a new one.
 * The public entry point forwards to a protected virtual method, which is what a subclass
 * overrides; the two concrete modifiers work on all three axes and then rebuild the value with its
 * incoming type. They keep no state between calls, so a result depends on the settings and the
 * value passed in.
 */
#pragma once

#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "UObject/Object.h"
#include "InputModifiers.generated.h"

class UEnhancedPlayerInput;

/** Changes a key's raw value before the triggers see it. */
UCLASS(Abstract, EditInlineNew)
class ENHANCEDINPUT_API UInputModifier : public UObject
{
	GENERATED_BODY()

public:
	FInputActionValue ModifyRaw(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime)
	{
		return ModifyRaw_Implementation(PlayerInput, CurrentValue, DeltaTime);
	}

protected:
	/* The base passes the value through, so a subclass without an override has no effect. */
	virtual FInputActionValue ModifyRaw_Implementation(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime)
	{
		return CurrentValue;
	}
};

/** Turns the chosen axes round. */
UCLASS(NotBlueprintable, meta = (DisplayName = "Negate"))
class ENHANCEDINPUT_API UInputModifierNegate : public UInputModifier
{
	GENERATED_BODY()

public:
	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Settings")
	bool bX = true;

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Settings")
	bool bY = true;

	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Settings")
	bool bZ = true;

protected:
	virtual FInputActionValue ModifyRaw_Implementation(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override
	{
		const FVector Value = CurrentValue.Get<FVector>();
		/* Keeping the incoming type means the constructor zeroes the axes beyond it again. With
		   only bX set, an Axis2D (1, 2) becomes (-1, 2). */
		return FInputActionValue(CurrentValue.GetValueType(), FVector(bX ? -Value.X : Value.X, bY ? -Value.Y : Value.Y, bZ ? -Value.Z : Value.Z));
	}
};

/** The order the axes are read in. */
UENUM()
enum class EInputAxisSwizzle : uint8
{
	YXZ,
	ZYX,
	XZY,
	YZX,
	ZXY,
};

/** Reorders the axes: a key on X drives Y with YXZ (forward keys of a 2D move). */
UCLASS(NotBlueprintable, meta = (DisplayName = "Swizzle Input Axis Values"))
class ENHANCEDINPUT_API UInputModifierSwizzleAxis : public UInputModifier
{
	GENERATED_BODY()

public:
	UPROPERTY(EditInstanceOnly, BlueprintReadWrite, Category = "Settings")
	EInputAxisSwizzle Order = EInputAxisSwizzle::YXZ;

protected:
	virtual FInputActionValue ModifyRaw_Implementation(const UEnhancedPlayerInput* PlayerInput, FInputActionValue CurrentValue, float DeltaTime) override
	{
		const FVector V = CurrentValue.Get<FVector>();
		/* Starts as the unchanged value, so an Order outside the listed cases leaves the axes as
		   they are. */
		FVector Out = V;
		switch (Order)
		{
		case EInputAxisSwizzle::YXZ: Out = FVector(V.Y, V.X, V.Z); break;
		case EInputAxisSwizzle::ZYX: Out = FVector(V.Z, V.Y, V.X); break;
		case EInputAxisSwizzle::XZY: Out = FVector(V.X, V.Z, V.Y); break;
		/* Each letter names the source axis for X, Y and Z in turn: (1, 2, 3) gives (2, 3, 1) here
		   and (3, 1, 2) with ZXY, which undoes this one. */
		case EInputAxisSwizzle::YZX: Out = FVector(V.Y, V.Z, V.X); break;
		case EInputAxisSwizzle::ZXY: Out = FVector(V.Z, V.X, V.Y); break;
		}
		/* The type is not widened: YXZ turns an Axis1D (1, 0, 0) into (0, 1, 0), and the
		   constructor then cuts Y to zero. The moved axis survives only in a type that has room
		   for it. */
		return FInputActionValue(CurrentValue.GetValueType(), Out);
	}
};
