#pragma once

#include "CoreMinimal.h"
#include "InputActionValue.h"
#include "UObject/Object.h"
#include "InputTriggers.generated.h"

class UEnhancedPlayerInput;

/** Where an action stands after its triggers looked at this frame's value. */
UENUM()
enum class ETriggerState : uint8
{
	/** Not triggered, not on its way. */
	None,
	/** On its way to triggering (a hold being held). */
	Ongoing,
	Triggered,
};

/** The events an action's bindings listen to, from the change of its trigger state between two frames. */
UENUM(BlueprintType, meta = (Bitflags))
enum class ETriggerEvent : uint8
{
	None = 0 UMETA(Hidden),
	/** Triggered this frame (None or Ongoing before, or Triggered again). */
	Triggered = 1 << 0,
	/** Left None this frame. */
	Started = 1 << 1,
	/** Still on its way. */
	Ongoing = 1 << 2,
	/** Went back to None from Ongoing, without triggering. */
	Canceled = 1 << 3,
	/** Went back to None after triggering. */
	Completed = 1 << 4,
};

/** Decides from an action's value, frame by frame, whether the action triggers. */
UCLASS(Abstract, EditInlineNew)
class ENHANCEDINPUT_API UInputTrigger : public UObject
{
	GENERATED_BODY()

public:
	/** A value at least this long counts as actuated. */
	UPROPERTY(EditAnywhere, Config, BlueprintReadWrite, Category = "Trigger Settings")
	float ActuationThreshold = 0.5f;

	bool IsActuated(const FInputActionValue& ForValue) const { return ForValue.GetMagnitudeSq() >= ActuationThreshold * ActuationThreshold; }

	/** This frame's state from this frame's value; remembers the value for the next frame. */
	ETriggerState UpdateState(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime)
	{
		const ETriggerState State = UpdateState_Implementation(PlayerInput, ModifiedValue, DeltaTime);
		LastValue = ModifiedValue;
		return State;
	}

protected:
	virtual ETriggerState UpdateState_Implementation(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime)
	{
		return ETriggerState::None;
	}

	FInputActionValue LastValue;
};

/** Triggers every frame the input is actuated. */
UCLASS(NotBlueprintable, meta = (DisplayName = "Down"))
class ENHANCEDINPUT_API UInputTriggerDown : public UInputTrigger
{
	GENERATED_BODY()

protected:
	virtual ETriggerState UpdateState_Implementation(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override
	{
		return IsActuated(ModifiedValue) ? ETriggerState::Triggered : ETriggerState::None;
	}
};

/** Triggers once, in the frame the input becomes actuated. */
UCLASS(NotBlueprintable, meta = (DisplayName = "Pressed"))
class ENHANCEDINPUT_API UInputTriggerPressed : public UInputTrigger
{
	GENERATED_BODY()

protected:
	virtual ETriggerState UpdateState_Implementation(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override
	{
		return IsActuated(ModifiedValue) && !IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
	}
};

/** On its way while actuated; triggers once, in the frame the input is let go. */
UCLASS(NotBlueprintable, meta = (DisplayName = "Released"))
class ENHANCEDINPUT_API UInputTriggerReleased : public UInputTrigger
{
	GENERATED_BODY()

protected:
	virtual ETriggerState UpdateState_Implementation(const UEnhancedPlayerInput* PlayerInput, FInputActionValue ModifiedValue, float DeltaTime) override
	{
		if (IsActuated(ModifiedValue))
		{
			return ETriggerState::Ongoing;
		}
		return IsActuated(LastValue) ? ETriggerState::Triggered : ETriggerState::None;
	}
};
