#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "PlayerInput.generated.h"

class APlayerController;
class UInputComponent;

/** One key event as the player's input receives it. */
struct ENGINE_API FInputKeyParams
{
	FInputKeyParams() = default;
	FInputKeyParams(FKey InKey, EInputEvent InEvent, const FVector& InDelta, float InDeltaTime = 0.f, int32 InNumSamples = 1)
		: Key(InKey), Event(InEvent), Delta(InDelta), DeltaTime(InDeltaTime), NumSamples(InNumSamples)
	{
	}

	FKey Key;
	EInputEvent Event = IE_Pressed;
	/** The value of an axis event; 1 along X for a pressed digital key. */
	FVector Delta = FVector::ZeroVector;
	float DeltaTime = 0.f;
	int32 NumSamples = 1;
};

/**
 * A player controller's input: the state of each key (held, and the axes moved this frame) and of each finger,
 * processed once per frame by ProcessInputStack against the controller's input component stack. Input plug-ins
 * put their own class in the input settings' DefaultPlayerInputClass.
 */
UCLASS(Config = Input, Transient)
class ENGINE_API UPlayerInput : public UObject
{
	GENERATED_BODY()

public:
	/** Each finger's last position (X, Y) and whether it is down (Z = 1). */
	FVector Touches[EKeys::NUM_TOUCH_KEYS];

	/** Records a key event; axis events add up over the frame. */
	virtual bool InputKey(const FInputKeyParams& Params);
	/** Records a finger event; the finger's touch key goes down at Began and up at Ended. */
	virtual bool InputTouch(uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, uint32 TouchpadIndex);

	/** Held now, or pressed at some point since the last processing. */
	bool IsPressed(FKey InKey) const;
	/** An axis key's value this frame (its X); 1 or 0 for a digital key. */
	float GetKeyValue(FKey InKey) const;
	/** The key's value this frame with all its axes. */
	FVector GetRawVectorKeyValue(FKey InKey) const;

	/** Runs the frame's input through the stack (top first), then forgets this frame's axis moves and taps. */
	virtual void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, const float DeltaTime, const bool bGamePaused);

	APlayerController* GetOuterAPlayerController() const;

protected:
	struct FKeyState
	{
		FVector Value = FVector::ZeroVector;
		bool bDown = false;
		/** Went down since the last processing (a press and release within one frame still counts). */
		bool bPressedThisFrame = false;
	};

	/** Clears what lasts one frame only: axis moves and the press marks. */
	void FinishFrame();

	TMap<FKey, FKeyState> KeyStateMap;
};
