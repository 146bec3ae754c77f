/*
 * Turns the input of a frame into action states and calls the handlers bound to them.
 * ProcessInputStack runs three steps in order: EvaluateActions merges mapped keys and injected
 * values into one value and state per action, UpdateActionInstances compares that with the last
 * frame to pick a trigger event, and CallBindings runs the matching handlers. FFrameEvaluation
 * carries the first step's result to the second, while ActionInstanceData lasts between frames.
 * Injected trigger events skip the first two steps and go straight to the bindings.
 */
#include "EnhancedPlayerInput.h"

#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "Engine/LocalPlayer.h"
#include "GameFramework/PlayerController.h"
#include "InputMappingContext.h"
#include "InputModifiers.h"

#include <algorithm>

namespace
{
	/** Per axis, the value of larger size wins: two keys of one action do not add up. */
	void Accumulate(FVector& Into, const FVector& Value)
	{
		for (int32 Axis = 0; Axis < 3; ++Axis)
		{
			// The comparison is strict, so on a tie the earlier value stays: 1 then -1 gives 1,
			// while 0.5 then -1 gives -1.
			if (FMath::Abs(Value[Axis]) > FMath::Abs(Into[Axis]))
			{
				Into[Axis] = Value[Axis];
			}
		}
	}

	/** The trigger event that the change from one frame's state to the next makes. */
	ETriggerEvent EventFor(ETriggerState Last, ETriggerState Now, bool& bOutAlsoStarted)
	{
		bOutAlsoStarted = false;
		switch (Now)
		{
		case ETriggerState::Triggered:
			// Going from None straight to Triggered makes two events, so the flag reports the
			// start; coming from Ongoing, Started was already sent.
			bOutAlsoStarted = Last == ETriggerState::None;
			return ETriggerEvent::Triggered;
		case ETriggerState::Ongoing:
			return Last == ETriggerState::None ? ETriggerEvent::Started : ETriggerEvent::Ongoing;
		default:
			if (Last == ETriggerState::Ongoing)
			{
				return ETriggerEvent::Canceled;
			}
			return Last == ETriggerState::Triggered ? ETriggerEvent::Completed : ETriggerEvent::None;
		}
	}

	// A call settled before the handlers run. Binding is only compared with live bindings, not
	// followed, since a handler may free it; Handle tells a new binding at the same address from
	// the old one. Instance is a copy, so later changes do not reach it.
	struct FPendingCall
	{
		const FEnhancedInputActionEventBinding* Binding = nullptr;
		uint32 Handle = 0;
		UEnhancedInputComponent* Component = nullptr;
		FInputActionInstance Instance;
	};
}

// Scratch data of one frame. Order lists each action once, as first met, and UpdateActionInstances
// walks it rather than the map.
struct UEnhancedPlayerInput::FFrameEvaluation
{
	/** What this frame's keys say about one action. */
	struct FAction
	{
		FVector Value = FVector::ZeroVector;
		ETriggerState State = ETriggerState::None;
	};

	TArray<UInputAction*> Order;
	TMap<UInputAction*, FAction> Actions;

	// The reference holds until the next new action is added, since the map may then move its
	// entries.
	FAction& FindOrAdd(UInputAction* Action)
	{
		if (!Actions.Contains(Action))
		{
			Order.Add(Action);
		}
		return Actions.FindOrAdd(Action);
	}
};

UEnhancedInputLocalPlayerSubsystem* UEnhancedPlayerInput::GetSubsystem() const
{
	const APlayerController* Controller = GetOuterAPlayerController();
	const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
	return LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
}

FInputActionValue UEnhancedPlayerInput::GetKeyValue(const FKey& Key, EInputActionValueType ValueType) const
{
	FVector Raw = GetRawVectorKeyValue(Key);
	if (Key.IsDigital())
	{
		Raw = FVector(IsPressed(Key) ? 1.0 : 0.0, 0.0, 0.0);
	}
	return FInputActionValue(ValueType, Raw);
}

void UEnhancedPlayerInput::InjectInputForAction(const UInputAction* Action, FInputActionValue RawValue)
{
	if (Action)
	{
		InjectedValues.Add(TPair<TWeakObjectPtr<UInputAction>, FInputActionValue>(const_cast<UInputAction*>(Action), RawValue));
	}
}

void UEnhancedPlayerInput::InjectTriggerEventForAction(const UInputAction* Action, ETriggerEvent TriggerEvent, FInputActionValue Value)
{
	if (Action && TriggerEvent != ETriggerEvent::None)
	{
		InjectedEvents.Add(FInjectedEvent{const_cast<UInputAction*>(Action), TriggerEvent, Value});
	}
}

// The pointer leads into ActionInstanceData, which is rebuilt each frame, so it must not be kept.
const FInputActionInstance* UEnhancedPlayerInput::FindActionInstanceData(const UInputAction* ForAction) const
{
	return ActionInstanceData.Find(const_cast<UInputAction*>(ForAction));
}

void UEnhancedPlayerInput::ProcessInputStack(const TArray<UInputComponent*>& InputComponentStack, const float DeltaTime, const bool bGamePaused)
{
	FFrameEvaluation Frame;
	EvaluateActions(DeltaTime, Frame);
	TMap<UInputAction*, bool> AlsoStarted;
	UpdateActionInstances(Frame, DeltaTime, AlsoStarted);
	CallBindings(InputComponentStack, AlsoStarted);

	Super::ProcessInputStack(InputComponentStack, DeltaTime, bGamePaused);
}

void UEnhancedPlayerInput::EvaluateActions(float DeltaTime, FFrameEvaluation& Frame)
{
	if (const UEnhancedInputLocalPlayerSubsystem* Subsystem = GetSubsystem())
	{
		TSet<FKey> ConsumedKeys;
		for (const UInputMappingContext* Context : Subsystem->GetAppliedContexts())
		{
			TSet<FKey> ConsumedByContext;
			for (const FEnhancedActionKeyMapping& Mapping : Context->GetMappings())
			{
				UInputAction* Action = Mapping.Action;
				if (Action == nullptr)
				{
					continue;
				}
				// Added before the key is checked: an action whose key a higher context took still
				// gets an entry, with state None, so a running one can end with Completed or
				// Canceled.
				FFrameEvaluation::FAction& Evaluation = Frame.FindOrAdd(Action);
				if (ConsumedKeys.Contains(Mapping.Key))
				{
					continue;
				}
				if (Action->bConsumeInput)
				{
					ConsumedByContext.Add(Mapping.Key);
				}
				FInputActionValue Value = GetKeyValue(Mapping.Key, Action->ValueType);
				// The mapping's modifiers run first and the action's see their result, so swapping
				// the loops can change the value.
				for (UInputModifier* Modifier : Mapping.Modifiers)
				{
					if (Modifier)
					{
						Value = Modifier->ModifyRaw(this, Value, DeltaTime);
					}
				}
				for (UInputModifier* Modifier : Action->Modifiers)
				{
					if (Modifier)
					{
						Value = Modifier->ModifyRaw(this, Value, DeltaTime);
					}
				}
				ETriggerState State = Value.IsNonZero() ? ETriggerState::Triggered : ETriggerState::None;
				if (Mapping.Triggers.Num() > 0)
				{
					// Triggers replace the non-zero test and the strongest state wins; std::max
					// counts on the enum's order None, Ongoing, Triggered. Each trigger is
					// updated, even after another has triggered.
					State = ETriggerState::None;
					for (UInputTrigger* Trigger : Mapping.Triggers)
					{
						if (Trigger)
						{
							State = std::max(State, Trigger->UpdateState(this, Value, DeltaTime));
						}
					}
				}
				Accumulate(Evaluation.Value, Value.Get<FVector>());
				Evaluation.State = std::max(Evaluation.State, State);
			}
			// Mappings of one context do not hide each other's keys; only lower contexts lose them.
			for (const FKey& Key : ConsumedByContext)
			{
				ConsumedKeys.Add(Key);
			}
		}
	}
	// Injected values bypass modifiers and triggers, and no context can consume them. A zero value
	// adds the action to the frame but leaves its state alone.
	for (const auto& Injected : InjectedValues)
	{
		UInputAction* Action = Injected.Key.Get();
		if (Action == nullptr)
		{
			continue;
		}
		FFrameEvaluation::FAction& Evaluation = Frame.FindOrAdd(Action);
		const FInputActionValue Value(Action->ValueType, Injected.Value.Get<FVector>());
		Accumulate(Evaluation.Value, Value.Get<FVector>());
		if (Value.IsNonZero())
		{
			Evaluation.State = ETriggerState::Triggered;
		}
	}
	// An injection counts for one frame; a held input must be injected again each frame.
	InjectedValues.Empty();
}

void UEnhancedPlayerInput::UpdateActionInstances(const FFrameEvaluation& Frame, float DeltaTime, TMap<UInputAction*, bool>& OutAlsoStarted)
{
	// Actions that no applied context maps any more are forgotten.
	TMap<TWeakObjectPtr<UInputAction>, FInputActionInstance> Previous = MoveTemp(ActionInstanceData);
	ActionInstanceData.Empty();
	for (UInputAction* Action : Frame.Order)
	{
		const FFrameEvaluation::FAction& Evaluation = Frame.Actions.FindChecked(Action);
		FInputActionInstance Instance(Action);
		if (const FInputActionInstance* Last = Previous.Find(Action))
		{
			Instance = *Last;
		}
		bool bAlsoStarted = false;
		// LastTriggerState is still last frame's here; it may be overwritten only after the event
		// is chosen.
		Instance.TriggerEvent = EventFor(Instance.LastTriggerState, Evaluation.State, bAlsoStarted);
		Instance.Value = FInputActionValue(Action->ValueType, Evaluation.Value);
		// Times run while the action is active and return to zero with None, so Completed and
		// Canceled handlers read zero. With steps of 0.02, two Ongoing frames and one Triggered
		// give 0.06 processed and 0.02 triggered.
		if (Evaluation.State == ETriggerState::None)
		{
			Instance.ElapsedProcessedTime = 0.f;
			Instance.ElapsedTriggeredTime = 0.f;
		}
		else
		{
			Instance.ElapsedProcessedTime += DeltaTime;
			if (Evaluation.State == ETriggerState::Triggered)
			{
				Instance.ElapsedTriggeredTime += DeltaTime;
			}
		}
		Instance.LastTriggerState = Evaluation.State;
		ActionInstanceData.Add(Action, Instance);
		OutAlsoStarted.Add(Action, bAlsoStarted);
	}
}

void UEnhancedPlayerInput::CallBindings(const TArray<UInputComponent*>& InputComponentStack, const TMap<UInputAction*, bool>& AlsoStarted)
{
	// The calls of the frame, top component first, each component's bindings in the order they were made; an
	// action that starts and triggers in one frame calls both its Started and its Triggered bindings.
	TArray<FPendingCall> Calls;
	// Taken out before the handlers run, so an event injected by a handler waits for the next
	// frame. One that matches no binding is dropped.
	const TArray<FInjectedEvent> Events = MoveTemp(InjectedEvents);
	InjectedEvents.Empty();
	for (int32 Index = InputComponentStack.Num() - 1; Index >= 0; --Index)
	{
		UEnhancedInputComponent* Component = Cast<UEnhancedInputComponent>(InputComponentStack[Index]);
		if (Component == nullptr)
		{
			continue;
		}
		for (const TUniquePtr<FEnhancedInputActionEventBinding>& Binding : Component->GetActionEventBindings())
		{
			UInputAction* Action = const_cast<UInputAction*>(Binding->GetAction());
			if (Action == nullptr)
			{
				continue;
			}
			const ETriggerEvent Bound = Binding->GetTriggerEvent();
			if (const FInputActionInstance* Instance = ActionInstanceData.Find(Action))
			{
				const bool bStarted = AlsoStarted.FindRef(Action);
				if (Instance->TriggerEvent == Bound || (bStarted && Bound == ETriggerEvent::Started))
				{
					FPendingCall Call{Binding.Get(), Binding->GetHandle(), Component, *Instance};
					// A binding to Started sees Started here, though the stored instance may say
					// Triggered.
					Call.Instance.TriggerEvent = Bound;
					Calls.Add(Call);
				}
			}
			for (const FInjectedEvent& Event : Events)
			{
				if (Event.Action.Get() == Action && Event.TriggerEvent == Bound)
				{
					// An injected event comes with a new instance, without the action's running
					// times, and leaves the stored state alone. It is called in addition to the
					// frame's own event.
					FPendingCall Call{Binding.Get(), Binding->GetHandle(), Component, FInputActionInstance(Action)};
					Call.Instance.TriggerEvent = Bound;
					Call.Instance.Value = FInputActionValue(Action->ValueType, Event.Value.Get<FVector>());
					Calls.Add(Call);
				}
			}
		}
	}
	for (const FPendingCall& Call : Calls)
	{
		// A handler may remove bindings or destroy the component; only those still in place are called.
		if (!IsValid(Call.Component))
		{
			continue;
		}
		for (const TUniquePtr<FEnhancedInputActionEventBinding>& Binding : Call.Component->GetActionEventBindings())
		{
			if (Binding.Get() == Call.Binding && Binding->GetHandle() == Call.Handle)
			{
				Binding->Execute(Call.Instance);
				// The handler may have changed the array, so the walk must end here.
				break;
			}
		}
	}
}
