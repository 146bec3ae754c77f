#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PlayerInput.h"
#include "InputAction.h"
#include "EnhancedPlayerInput.generated.h"

class UEnhancedInputLocalPlayerSubsystem;

/**
 * The player input of Enhanced Input. Each frame it reads the keys of the local player's applied mapping contexts
 * (highest priority first), runs their modifiers and triggers, works out each action's trigger event from its
 * state in the last frame, and calls the bindings of the input component stack that listen to that event, top
 * component first and each component's bindings in the order they were made.
 */
UCLASS(Config = Input, Transient)
class ENHANCEDINPUT_API UEnhancedPlayerInput : public UPlayerInput
{
	GENERATED_BODY()

public:
	virtual void ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, const float DeltaTime, const bool bGamePaused) override;

	/** The action gets the value in the next frame, as if a key mapped to it gave it. */
	void InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue);
	/** The action's bindings of that trigger event are called with the value in the next frame, whatever its keys do. */
	void InjectTriggerEventForAction(const UInputAction* Action, ETriggerEvent TriggerEvent, FInputActionValue Value);

	/** The action as it stood after the last frame; null for an action no applied context maps. */
	const FInputActionInstance* FindActionInstanceData(const UInputAction* ForAction) const;

private:
	struct FInjectedEvent
	{
		TWeakObjectPtr<UInputAction> Action;
		ETriggerEvent TriggerEvent = ETriggerEvent::None;
		FInputActionValue Value;
	};

	/** What one frame's keys and injected values say about each action, in the order the mappings name them. */
	struct FFrameEvaluation;

	UEnhancedInputLocalPlayerSubsystem* GetSubsystem() const;
	/** Reads the applied contexts' keys through their modifiers and triggers, then the values injected since the last frame. */
	void EvaluateActions(float DeltaTime, FFrameEvaluation& Frame);
	/**
	 * Makes this frame's action instances from the last frame's and the evaluation; the actions that started and
	 * triggered in one frame are marked in OutAlsoStarted.
	 */
	void UpdateActionInstances(const FFrameEvaluation& Frame, float DeltaTime, TMap<UInputAction*, bool>& OutAlsoStarted);
	/** Calls the bindings of the frame's trigger events and of the injected events, top component first. */
	void CallBindings(const TArray<UInputComponent*>& InputComponentStack, const TMap<UInputAction*, bool>& AlsoStarted);
	/** The raw value of the key as an action of the type reads it. */
	FInputActionValue GetKeyValue(const FKey& Key, EInputActionValueType ValueType) const;

	TMap<TWeakObjectPtr<UInputAction>, FInputActionInstance> ActionInstanceData;
	TArray<TPair<TWeakObjectPtr<UInputAction>, FInputActionValue>> InjectedValues;
	TArray<FInjectedEvent> InjectedEvents;
};
