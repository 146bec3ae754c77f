/*
 * Turns Enhanced Input actions and raw touches into delegates that other objects subscribe to.
 * RegisterInputsMapping adds the mapping contexts to the first player's subsystem, and
 * BindInputsActions then ties their actions to the handlers here by name. The touch handlers keep
 * a gesture number, the last finger positions and a tab timer: a quick release is a tab, while a
 * timeout or a fast move lets the component tick report drags and pinches. A block stops these
 * events, though the inputs still count as activity.
 */
#include "Input/QuorvaneInputComponent.h"

#include "Engine/Engine.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "EnhancedInputComponent.h"
#include "EnhancedInputSubsystems.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Kismet/GameplayStatics.h"
#include "QuorvaneProSettings.h"
#include "TimerManager.h"

namespace
{
	namespace ActionNames
	{
		// Matched against the names of the input action assets, so an asset renamed without its
		// entry here is left unbound.
		const FName InteractionPrimary(TEXT("IA_InteractionPrimary"));
		const FName InteractionSecondary(TEXT("IA_InteractionSecondary"));
		const FName Move(TEXT("IA_Mov_Move"));
		const FName Look(TEXT("IA_Mov_Look"));
		const FName Zoom(TEXT("IA_Mov_Zoom"));
		const FName Touch1(TEXT("IA_Touch1"));
		const FName Touch2(TEXT("IA_Touch2"));
		const FName Touch3(TEXT("IA_Touch3"));
		const FName Touch4(TEXT("IA_Touch4"));
		const FName DetectionMouse(TEXT("IA_Detection_Mouse"));
	}

	/** The context when the soft reference resolves to one; null for an empty, missing or foreign asset. */
	UInputMappingContext* LoadContext(const TSoftObjectPtr<UInputMappingContext>& Reference)
	{
		return Cast<UInputMappingContext>(Reference.LoadSynchronous());
	}

	UEnhancedInputLocalPlayerSubsystem* GetEnhancedInputSubsystem(const APlayerController* Controller)
	{
		const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
		return LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
	}

	/** Which of the component's mapping contexts a binding reads its action from. */
	enum class EBindingContext : uint8
	{
		Interaction,
		Movement,
		Touch,
		Detection,
	};

	using FBindFunction = void (*)(UEnhancedInputComponent& Input, const UInputAction* Action, UQuorvaneInputComponent* Component);

	/** What an action of one of the contexts is bound to, found by the action's name. */
	struct FActionBinding
	{
		EBindingContext Context;
		FName ActionName;
		FBindFunction Bind;
	};

	// The handler is a template argument, so every instance has the plain FBindFunction signature
	// and can sit in one table.
	template <auto Handler>
	void BindTriggered(UEnhancedInputComponent& Input, const UInputAction* Action, UQuorvaneInputComponent* Component)
	{
		Input.BindAction(Action, ETriggerEvent::Triggered, Component, Handler);
	}

	/** A finger's press and its release go to one handler, told apart by the flag. */
	template <auto Handler>
	void BindFinger(UEnhancedInputComponent& Input, const UInputAction* Action, UQuorvaneInputComponent* Component)
	{
		Input.BindAction(Action, ETriggerEvent::Started, Component, Handler, true);
		Input.BindAction(Action, ETriggerEvent::Completed, Component, Handler, false);
	}

	template <auto Handler, ETriggerEvent Event, EQRVInputMode Mode>
	void BindInputMode(UEnhancedInputComponent& Input, const UInputAction* Action, UQuorvaneInputComponent* Component)
	{
		Input.BindAction(Action, Event, Component, Handler, Mode);
	}

	bool HasMoved(const FVector2D& From, const FVector2D& To)
	{
		return FMath::Abs(From.X - To.X) > 0.01 || FMath::Abs(From.Y - To.Y) > 0.01;
	}
}

UQuorvaneInputComponent::UQuorvaneInputComponent(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;

	const UQuorvaneProSettings* Settings = GetDefault<UQuorvaneProSettings>();
	MovementInputMappingContext = LoadContext(Settings->DefaultMovementInputMapping);
	InteractionInputMappingContext = LoadContext(Settings->DefaultInteractionInputMapping);
	TouchInputMappingContext = LoadContext(Settings->DefaultTouchInputMapping);
}

void UQuorvaneInputComponent::BeginPlay()
{
	Super::BeginPlay();

	// Without the subsystem nothing is bound; InitializedInputComponent can repeat both steps once
	// a local player exists.
	if (bAutoInitialize && RegisterInputsMapping())
	{
		BindInputsActions();
	}
	if (bUseInteractionTick && GetOwner())
	{
		// Started before the block state is applied, so that BlockComponentInputs has a running
		// timer to pause.
		GetOwner()->GetWorldTimerManager().SetTimer(InteractionTickTimer, this, &UQuorvaneInputComponent::TickInteraction_Received, InteractionTickInterval, true);
	}
	// The owner may have been possessed before play began and unblocked us already.
	if (!bBlockStateApplied)
	{
		BlockComponentInputs(bStartBlockInputs);
	}
	InactiveDeadline = TimeForConsideringInactive + static_cast<float>(GetWorldTimeSeconds());
}

void UQuorvaneInputComponent::InitializedInputComponent()
{
	if (RegisterInputsMapping())
	{
		BindInputsActions();
	}
}

// Adds a context only when the subsystem lacks it, so a pawn's component and the controller's can
// share one without adding it twice. True means that the subsystem was there, even if no context
// was added.
bool UQuorvaneInputComponent::RegisterInputsMapping()
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	UEnhancedInputLocalPlayerSubsystem* Subsystem = GetEnhancedInputSubsystem(Controller);
	if (Subsystem == nullptr)
	{
		return false;
	}
	if (bRegisterInteractionInputs && InteractionInputMappingContext && !Subsystem->HasMappingContext(InteractionInputMappingContext))
	{
		Subsystem->AddMappingContext(InteractionInputMappingContext, 0);
	}
	if (bRegisterMovementInputs && MovementInputMappingContext && !Subsystem->HasMappingContext(MovementInputMappingContext))
	{
		Subsystem->AddMappingContext(MovementInputMappingContext, 0);
	}
	if (bRegisterTouchInputs && TouchInputMappingContext && !Subsystem->HasMappingContext(TouchInputMappingContext))
	{
		Subsystem->AddMappingContext(TouchInputMappingContext, 0);
		// Gestures are worked out on tick.
		SetComponentTickEnabled(true);
	}
	if (bRegisterTouchInputs)
	{
		const UInputMappingContext* Detection = LoadContext(GetDefault<UQuorvaneProSettings>()->DefaultDetectionInputMapping);
		if (Detection && !Subsystem->HasMappingContext(Detection))
		{
			Subsystem->AddMappingContext(Detection, 0);
		}
	}
	UE_LOG(LogTemp, Log, TEXT("Quorvane Input Registration"));
	return true;
}

// The contexts sit in the player's subsystem, not in this component, so removing one takes it from
// every component that relies on it.
void UQuorvaneInputComponent::UnRegisterInputsMapping()
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	UEnhancedInputLocalPlayerSubsystem* Subsystem = GetEnhancedInputSubsystem(Controller);
	if (Subsystem == nullptr)
	{
		return;
	}
	for (const UInputMappingContext* Context : {InteractionInputMappingContext.Get(), MovementInputMappingContext.Get(), TouchInputMappingContext.Get()})
	{
		if (Context && Subsystem->HasMappingContext(Context))
		{
			Subsystem->RemoveMappingContext(Context);
		}
	}
	UE_LOG(LogTemp, Log, TEXT("Quorvane Input Registration"));
}

// Run this once per input component: BindAction adds a binding on each call, and a second run
// would make the handlers fire twice.
void UQuorvaneInputComponent::BindInputsActions()
{
	APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (Controller == nullptr)
	{
		return;
	}
	EnhancedInputComponent = Cast<UEnhancedInputComponent>(Controller->InputComponent);
	if (EnhancedInputComponent == nullptr)
	{
		return;
	}
	UEnhancedInputComponent& Input = *EnhancedInputComponent.Get();

	// Touch1 stands in two contexts: the touch one drives the gestures, and the detection one
	// switches the component to touch mode.
	const FActionBinding Bindings[] = {
		{EBindingContext::Interaction, ActionNames::InteractionPrimary, &BindTriggered<&ThisClass::PrimaryInteraction_Received>},
		{EBindingContext::Interaction, ActionNames::InteractionSecondary, &BindTriggered<&ThisClass::SecondaryInteraction_Received>},
		{EBindingContext::Movement, ActionNames::Move, &BindTriggered<&ThisClass::MoveAction_Received>},
		{EBindingContext::Movement, ActionNames::Look, &BindTriggered<&ThisClass::LookAction_Received>},
		{EBindingContext::Movement, ActionNames::Zoom, &BindTriggered<&ThisClass::ZoomAction_Received>},
		{EBindingContext::Touch, ActionNames::Touch1, &BindFinger<&ThisClass::Received_Touch1>},
		{EBindingContext::Touch, ActionNames::Touch2, &BindFinger<&ThisClass::Received_Touch2>},
		{EBindingContext::Touch, ActionNames::Touch3, &BindFinger<&ThisClass::Received_Touch3>},
		{EBindingContext::Touch, ActionNames::Touch4, &BindFinger<&ThisClass::Received_Touch4>},
		{EBindingContext::Detection, ActionNames::DetectionMouse,
			&BindInputMode<&ThisClass::ChangeDetectionMode, ETriggerEvent::Triggered, EQRVInputMode::EIM_Desktop>},
		{EBindingContext::Detection, ActionNames::Touch1,
			&BindInputMode<&ThisClass::ChangeDetectionMode, ETriggerEvent::Started, EQRVInputMode::EIM_Touch>},
	};
	// Null for inputs this component was told not to register, so it binds no handlers for a
	// context that another component added.
	const auto ContextOf = [this](EBindingContext Which) -> const UInputMappingContext* {
		switch (Which)
		{
		case EBindingContext::Interaction: return bRegisterInteractionInputs ? InteractionInputMappingContext.Get() : nullptr;
		case EBindingContext::Movement: return bRegisterMovementInputs ? MovementInputMappingContext.Get() : nullptr;
		case EBindingContext::Touch: return bRegisterTouchInputs ? TouchInputMappingContext.Get() : nullptr;
		case EBindingContext::Detection:
			return bRegisterTouchInputs ? LoadContext(GetDefault<UQuorvaneProSettings>()->DefaultDetectionInputMapping) : nullptr;
		}
		return nullptr;
	};

	// One binding per key mapping: an action mapped to two keys is bound twice.
	for (const EBindingContext Which : {EBindingContext::Interaction, EBindingContext::Movement, EBindingContext::Touch, EBindingContext::Detection})
	{
		const UInputMappingContext* Context = ContextOf(Which);
		if (Context == nullptr)
		{
			continue;
		}
		for (const FEnhancedActionKeyMapping& Mapping : Context->GetMappings())
		{
			const UInputAction* Action = Mapping.Action;
			if (Action == nullptr)
			{
				continue;
			}
			for (const FActionBinding& Binding : Bindings)
			{
				if (Binding.Context == Which && Action->GetFName() == Binding.ActionName)
				{
					Binding.Bind(Input, Action, this);
				}
			}
		}
	}
}

// Sets the flag the handlers test, and stops the tick and the interaction timer; gestures and the
// inactivity check therefore rest as well. It may be called before BeginPlay, which then keeps
// this state instead of applying bStartBlockInputs.
void UQuorvaneInputComponent::BlockComponentInputs(bool bBlock)
{
	bInputsBlocked = bBlock;
	SetComponentTickEnabled(!bBlock);
	bBlockStateApplied = true;
	if (bUseInteractionTick && GetOwner())
	{
		FTimerManager& Timers = GetOwner()->GetWorldTimerManager();
		if (bBlock)
		{
			Timers.PauseTimer(InteractionTickTimer);
		}
		else
		{
			Timers.UnPauseTimer(InteractionTickTimer);
		}
	}
}

// Activity

void UQuorvaneInputComponent::TrackInactiveTimes()
{
	if (!bInputActive && OnInputActive.IsBound())
	{
		OnInputActive.Broadcast();
	}
	bInputActive = true;
	// Input moves the deadline: with a limit of 30 s and input at 12 s it becomes 42 s.
	InactiveDeadline = TimeForConsideringInactive + static_cast<float>(GetWorldTimeSeconds());
}

// Falls inactive when the deadline has passed, and announces it once, because bInputActive then
// stays false until the next input.
void UQuorvaneInputComponent::SetIfInputIsInactive()
{
	if (bInputActive && InactiveDeadline < static_cast<float>(GetWorldTimeSeconds()))
	{
		if (OnInputInactive.IsBound())
		{
			OnInputInactive.Broadcast();
		}
		bInputActive = false;
	}
}

double UQuorvaneInputComponent::GetWorldTimeSeconds() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetTimeSeconds() : 0.0;
}

// Actions

void UQuorvaneInputComponent::MoveAction_Received(const FInputActionValue& Value)
{
	// Comes before the block check, so that blocked input still counts as the player being active.
	TrackInactiveTimes();
	if (bInputsBlocked)
	{
		return;
	}
	if (OnMoveAction.IsBound())
	{
		OnMoveAction.Broadcast(Value.Get<FVector2D>());
	}
}

void UQuorvaneInputComponent::LookAction_Received(const FInputActionValue& Value)
{
	TrackInactiveTimes();
	// On a touch screen the look comes from the drag; the mouse's look would double it.
	if (bInputsBlocked || DetectionMode == EQRVInputMode::EIM_Touch)
	{
		return;
	}
	if (OnLookAction.IsBound())
	{
		OnLookAction.Broadcast(Value.Get<FVector2D>());
	}
}

void UQuorvaneInputComponent::ZoomAction_Received(const FInputActionValue& Value)
{
	TrackInactiveTimes();
	if (bInputsBlocked)
	{
		return;
	}
	if (OnZoomAction.IsBound())
	{
		OnZoomAction.Broadcast(Value.Get<float>());
	}
}

void UQuorvaneInputComponent::PrimaryInteraction_Received(const FInputActionValue& Value)
{
	TrackInactiveTimes();
	if (bInputsBlocked)
	{
		return;
	}
	if (OnInteractionPrimary.IsBound())
	{
		OnInteractionPrimary.Broadcast();
	}
}

void UQuorvaneInputComponent::SecondaryInteraction_Received(const FInputActionValue& Value)
{
	TrackInactiveTimes();
	if (bInputsBlocked)
	{
		return;
	}
	if (OnInteractionSecondary.IsBound())
	{
		OnInteractionSecondary.Broadcast();
	}
}

void UQuorvaneInputComponent::ChangeDetectionMode(const FInputActionValue& Value, EQRVInputMode Mode)
{
	// Mouse activity never switches back to desktop while a finger is on the screen.
	if (Mode != DetectionMode && !bInputsBlocked && (Mode == EQRVInputMode::EIM_Touch || TouchGestureType == 10))
	{
		DetectionMode = Mode;
	}
}

void UQuorvaneInputComponent::TickInteraction_Received()
{
	// A timer started after an early block is not paused, so the flag is tested here too. The zero
	// vector carries no cursor position.
	if (!bInputsBlocked && OnInteractionTick.IsBound())
	{
		OnInteractionTick.Broadcast(FVector2D::ZeroVector);
	}
}

// Tick

void UQuorvaneInputComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Gestures come first: they push the deadline forward, so a finger held still in a drag does
	// not count as inactive.
	UpdateTouchGesture(DeltaTime);
	SetIfInputIsInactive();
}

void UQuorvaneInputComponent::UpdateTouchGesture(float Delta)
{
	// Without player 0's controller the fingers cannot be read: a gesture in progress ends rather than jump to (0, 0).
	if (bTouchGestureActive && UGameplayStatics::GetPlayerController(this, 0) == nullptr)
	{
		bTouchGestureActive = false;
	}
	// Runs before the gesture update: it stores the current finger position, so a drag that starts
	// in this tick begins from there without a jump.
	if (IsEnabledCheckFastMove())
	{
		CheckFastMove();
	}
	if (bTouchGestureActive)
	{
		// 0 is one finger and 1 a pinch; 2 and 3, set by the third and fourth finger, match no
		// branch, so neither drag nor pinch is reported under them.
		if (TouchGestureType == 0)
		{
			OneFingerTouch();
		}
		else if (TouchGestureType == 1)
		{
			PinchTouch();
		}
	}
}

// Touch

FVector2D UQuorvaneInputComponent::GetTouchPosition(ETouchIndex::Type Finger) const
{
	// The controller can be gone with a finger still down: that finger then reads as lifted.
	const APlayerController* Controller = UGameplayStatics::GetPlayerController(this, 0);
	if (Controller == nullptr)
	{
		return FVector2D::ZeroVector;
	}
	float X = 0.f;
	float Y = 0.f;
	bool bPressed = false;
	Controller->GetInputTouchState(Finger, X, Y, bPressed);
	// (0, 0) doubles as the answer for a finger that is not down.
	return bPressed ? FVector2D(X, Y) : FVector2D::ZeroVector;
}

// True for sizes outside 1 plus or minus TouchThreshold, whatever the sign. With a threshold of
// 0.2 a change of 0.9 is dropped, while 0.5 and 3 pass; a threshold above 1 also drops everything
// down to 0.
bool UQuorvaneInputComponent::IsOutsideTouchBand(float Value) const
{
	const float Magnitude = FMath::Abs(Value);
	return Magnitude < 1.f - TouchThreshold || Magnitude > 1.f + TouchThreshold;
}

// The tab timer runs from the first finger's press until its release, a fast move or the timeout,
// so the check is limited to a touch that may still be a tab.
bool UQuorvaneInputComponent::IsEnabledCheckFastMove() const
{
	const UWorld* World = GetWorld();
	return bUseCheckFastMove && World && World->GetTimerManager().IsTimerActive(TabTimer);
}

// A press opens the tab window of TouchTabDetection seconds. With a window of 0.2, a release at
// 0.1 is a tab at the point first touched, whereas at 0.2 TabTouchAbort turns the touch into a
// gesture.
void UQuorvaneInputComponent::Received_Touch1(const FInputActionValue& Value, bool bActivated)
{
	TrackInactiveTimes();
	if (bInputsBlocked)
	{
		return;
	}
	UWorld* World = GetWorld();
	if (bActivated)
	{
		TouchGestureType = 0;
		const FVector2D Position = GetTouchPosition(ETouchIndex::Touch1);
		if (TouchPositions.Num() == 0)
		{
			TouchPositions.Add(Position);
		}
		TabStartPosition = Position;
		if (World)
		{
			World->GetTimerManager().SetTimer(TabTimer, this, &UQuorvaneInputComponent::TabTouchAbort, TouchTabDetection, false);
		}
		return;
	}
	if (World && World->GetTimerManager().IsTimerActive(TabTimer))
	{
		// Cleared so that TabTouchAbort cannot start a gesture after the finger has gone.
		World->GetTimerManager().ClearTimer(TabTimer);
		TabTouch(TabStartPosition);
	}
	TouchGestureType = 10;
	if (TouchPositions.Num() > 0)
	{
		TouchPositions.RemoveAt(0);
	}
	bTouchGestureActive = false;
}

// The pinch becomes current at once but is reported only when bTouchGestureActive is set, which
// the first finger's timeout or fast move does.
void UQuorvaneInputComponent::Received_Touch2(const FInputActionValue& Value, bool bActivated)
{
	TrackInactiveTimes();
	if (bInputsBlocked)
	{
		return;
	}
	if (bActivated)
	{
		const FVector2D Second = GetTouchPosition(ETouchIndex::Touch2);
		if (TouchPositions.Num() <= 1)
		{
			TouchPositions.Add(Second);
		}
		TouchGestureType = 1;
		// Measured from here, so that the first update of this pinch reports its own change rather than the
		// difference to wherever the previous pinch ended.
		LastPinchDistance = static_cast<float>(FVector2D::Distance(GetTouchPosition(ETouchIndex::Touch1), Second));
		return;
	}
	// The first finger goes on as a drag from slot 0, which PinchTouch kept up to date.
	TouchGestureType = 0;
	if (TouchPositions.Num() > 1)
	{
		TouchPositions.RemoveAt(1);
	}
}

void UQuorvaneInputComponent::Received_Touch3(const FInputActionValue& Value, bool bActivated)
{
	TrackInactiveTimes();
	if (bInputsBlocked)
	{
		return;
	}
	if (bActivated)
	{
		TouchGestureType = 2;
		return;
	}
	TouchGestureType = 1;
	if (TouchPositions.Num() > 2)
	{
		TouchPositions.RemoveAt(2);
	}
}

void UQuorvaneInputComponent::Received_Touch4(const FInputActionValue& Value, bool bActivated)
{
	TrackInactiveTimes();
	if (bInputsBlocked)
	{
		return;
	}
	if (bActivated)
	{
		TouchGestureType = 3;
		return;
	}
	TouchGestureType = 2;
	if (TouchPositions.Num() > 3)
	{
		TouchPositions.RemoveAt(3);
	}
}

// The timer ran out with the finger still down, too long for a tab, so the tick may now report
// drags and pinches.
void UQuorvaneInputComponent::TabTouchAbort()
{
	bTouchGestureActive = true;
}

void UQuorvaneInputComponent::CheckFastMove()
{
	const FVector2D Position = GetTouchPosition(ETouchIndex::Touch1);
	// A finger that is not down reads as (0, 0); measuring to there would look like a huge move.
	if (FMath::Abs(Position.X) <= 0.1 && FMath::Abs(Position.Y) <= 0.1)
	{
		return;
	}
	// Measured from the press, not from the last tick, so slow drifting adds up. From (100, 100)
	// to (130, 140) is 50, which passes a limit of 40.
	if (FVector2D::Distance(TabStartPosition, Position) > CheckFastMoveLength)
	{
		if (UWorld* World = GetWorld())
		{
			World->GetTimerManager().ClearTimer(TabTimer);
		}
		bTouchGestureActive = true;
	}
	if (TouchPositions.Num() == 0)
	{
		TouchPositions.Add(Position);
	}
	else
	{
		TouchPositions[0] = Position;
	}
}

// Also stands in for a primary interaction when bUseTouchTabAsInteraction is set, so both events
// can come from one tab, the position first.
void UQuorvaneInputComponent::TabTouch(FVector2D Position)
{
	TrackInactiveTimes();
	if (bInputsBlocked)
	{
		return;
	}
	if (OnTouchTab.IsBound())
	{
		OnTouchTab.Broadcast(Position);
	}
	if (bUseTouchTabAsInteraction && OnInteractionPrimary.IsBound())
	{
		OnInteractionPrimary.Broadcast();
	}
}

void UQuorvaneInputComponent::OneFingerTouch()
{
	TrackInactiveTimes();
	const FVector2D Position = GetTouchPosition(ETouchIndex::Touch1);
	if (TouchPositions.Num() == 0)
	{
		TouchPositions.Add(Position);
		return;
	}
	const FVector2D Last = TouchPositions[0];
	if (!HasMoved(Last, Position))
	{
		return;
	}
	const float Length = static_cast<float>(FVector2D::Distance(Last, Position));
	if (IsOutsideTouchBand(Length) && OnOneTouchMove.IsBound())
	{
		// Sends last minus current, against the finger's motion: from (100, 100) to (103, 104)
		// gives length 5 and (-3, -4).
		OnOneTouchMove.Broadcast(Length, Last - Position, Position);
	}
	// Stored even if the move was filtered out, so small moves are not added up over ticks.
	TouchPositions[0] = Position;
}

void UQuorvaneInputComponent::PinchTouch()
{
	TrackInactiveTimes();
	const FVector2D First = GetTouchPosition(ETouchIndex::Touch1);
	const FVector2D Second = GetTouchPosition(ETouchIndex::Touch2);
	// Two stored positions are needed to tell movement; until then a tick adds one and leaves the
	// comparison to the next.
	if (TouchPositions.Num() < 2)
	{
		TouchPositions.Add(Second);
		return;
	}
	if (!HasMoved(TouchPositions[0], First) && !HasMoved(TouchPositions[1], Second))
	{
		return;
	}
	const float Distance = static_cast<float>(FVector2D::Distance(First, Second));
	// Positive when the fingers close in: 200 before and 180 now give 20.
	const float Delta = LastPinchDistance - Distance;
	if (IsOutsideTouchBand(Delta) && OnTouchPinch.IsBound())
	{
		OnTouchPinch.Broadcast(Delta, First + (Second - First) * 0.5);
	}
	TouchPositions[0] = First;
	TouchPositions[1] = Second;
	LastPinchDistance = Distance;
}

// OutTabPos is written either way; false means that the stored start is (0, 0), as when no
// position could be read.
bool UQuorvaneInputComponent::GetTabPos(FVector2D& OutTabPos) const
{
	OutTabPos = TabStartPosition;
	return !(FMath::Abs(TabStartPosition.X) <= 0.0001 && FMath::Abs(TabStartPosition.Y) <= 0.0001);
}

bool UQuorvaneInputComponent::GetQuorvaneInputByTag(const UObject* WorldContext, FGameplayTag ComponentTag, UQuorvaneInputComponent*& OutComponent)
{
	const UWorld* World = GEngine ? GEngine->GetWorldFromContextObject(WorldContext, EGetWorldErrorMode::ReturnNull) : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		TArray<UQuorvaneInputComponent*> Components;
		It->GetComponents(Components);
		for (UQuorvaneInputComponent* Component : Components)
		{
			// MatchesTag takes parents: a component tagged Input.Walk answers to Input, but not
			// the reverse. The first match in actor order wins, and OutComponent stays untouched
			// if there is none.
			if (Component && Component->InputComponentId.IsValid() && Component->InputComponentId.MatchesTag(ComponentTag))
			{
				OutComponent = Component;
				return true;
			}
		}
	}
	return false;
}
