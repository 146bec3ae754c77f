#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputActionValue.h"
#include "InputCoreTypes.h"
#include "InputTriggers.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UInputAction;
class UWorld;

namespace HostEngine
{
	/** What one recorded input event is. */
	enum class EInjectedInputType : uint8
	{
		/** A key goes down or up (Key, bPressed). */
		Key,
		/** The mouse moves to Position. */
		MouseMove,
		/** A mouse button goes down or up (Key, bPressed) where the mouse is. */
		MouseButton,
		/** The wheel turns by Delta. */
		Wheel,
		/** A finger (Finger, from 1) goes down, moves or goes up at Position (TouchPhase). */
		Touch,
		/** The action's bindings of Trigger get Value. */
		Action,
		/** The application gains or loses the operating system's focus (bPressed). */
		Focus,
	};

	/** One event of a recorded input stream. */
	struct ENHANCEDINPUT_API FInjectedInput
	{
		/** Seconds of game time after the stream started playing. */
		double Time = 0.0;
		EInjectedInputType Type = EInjectedInputType::Key;
		FKey Key;
		bool bPressed = true;
		FVector2D Position = FVector2D::ZeroVector;
		float Delta = 0.f;
		int32 Finger = 1;
		ETouchType::Type TouchPhase = ETouchType::Began;
		TWeakObjectPtr<UInputAction> Action;
		ETriggerEvent Trigger = ETriggerEvent::Triggered;
		FVector Value = FVector::ZeroVector;
	};

	/**
	 * Plays a recorded input stream into a world as a person's input: keys, the mouse and fingers go through the
	 * application (its pre-processors, then the game viewport, the player's mapping contexts and touch state);
	 * actions go to player 0's Enhanced Input. Each event is delivered at the input stage of the first frame
	 * whose game time reaches it, in time order (events of one time in the stream's order).
	 *
	 * A stream in JSON: {"events": [{"time": 0.5, "type": "touch", "finger": 1, "phase": "down", "x": 10, "y": 20}, ...]}
	 * with the types "key" (key, pressed), "mouseMove" (x, y), "mouseButton" (button, pressed), "wheel" (delta),
	 * "touch" (finger, phase down/move/up, x, y), "action" (action: an object path, trigger: a trigger event
	 * name, value: a number, a bool or an array of up to three numbers) and "focus" (active).
	 */
	class ENHANCEDINPUT_API FInputInjector
	{
	public:
		FInputInjector();
		~FInputInjector();
		FInputInjector(const FInputInjector&) = delete;
		FInputInjector& operator=(const FInputInjector&) = delete;

		void Add(const FInjectedInput& Event);
		/** Adds the stream's events; false with the reason (and nothing added) for a stream that cannot be read whole. */
		bool LoadFromJsonString(const FString& Json, FString& OutError);
		bool LoadFromJsonFile(const FString& Path, FString& OutError);

		/** Starts playing into the world from its current game time; events added later play too. */
		void Play(UWorld* InWorld);
		void Stop();
		bool IsPlaying() const { return World.IsValid(); }
		/** Events not delivered yet. */
		int32 GetNumPending() const { return Pending.Num(); }
		/** Delivered events, one line each ("0.500 touch 1 down 10,20"), oldest first. */
		const TArray<FString>& GetDeliveredLog() const { return DeliveredLog; }

	private:
		void OnWorldPreActorTick(UWorld* InWorld, ELevelTick TickType, float DeltaSeconds);
		void Deliver(const FInjectedInput& Event);

		TArray<FInjectedInput> Pending;
		TArray<FString> DeliveredLog;
		TWeakObjectPtr<UWorld> World;
		double StartTime = 0.0;
		FVector2D MousePosition = FVector2D::ZeroVector;
		TSet<FKey> PressedButtons;
		FVector2D FingerPositions[EKeys::NUM_TOUCH_KEYS];
		FDelegateHandle TickHandle;
	};
}
