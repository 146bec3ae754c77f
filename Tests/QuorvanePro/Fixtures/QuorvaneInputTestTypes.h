// Listeners, actors and game mode of the input, user-activity and interaction tests.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/QuorvaneBasePlayerController.h"
#include "Input/QuorvaneInputComponent.h"
#include "QuorvaneInputTestTypes.generated.h"

/** Writes one line per event it hears, numbers as %g. */
UCLASS()
class UInputEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	// Lines stay in the order the events came, across all kinds, so a test can check sequence as
	// well as content. The recorder never empties the list itself.
	TArray<FString> Lines;

	/** Listens to every event of the component. */
	void Listen(UQuorvaneInputComponent* Component)
	{
		// Dynamic delegates find their handler by function name, so each method bound here has to
		// stay a UFUNCTION with the parameters of its event.
		Component->OnTouchTab.AddDynamic(this, &UInputEventRecorder::Tap);
		Component->OnOneTouchMove.AddDynamic(this, &UInputEventRecorder::Drag);
		Component->OnTouchPinch.AddDynamic(this, &UInputEventRecorder::Pinch);
		Component->OnInteractionPrimary.AddDynamic(this, &UInputEventRecorder::Primary);
		Component->OnInteractionSecondary.AddDynamic(this, &UInputEventRecorder::Secondary);
		Component->OnInputActive.AddDynamic(this, &UInputEventRecorder::Active);
		Component->OnInputInactive.AddDynamic(this, &UInputEventRecorder::Inactive);
		Component->OnLookAction.AddDynamic(this, &UInputEventRecorder::Look);
		Component->OnMoveAction.AddDynamic(this, &UInputEventRecorder::Move);
		Component->OnZoomAction.AddDynamic(this, &UInputEventRecorder::Zoom);
	}

	// %g drops trailing zeros, so a tap at (10, 20.5) is written as "tap 10,20.5". It keeps six
	// significant digits, which rounds longer numbers.
	UFUNCTION()
	void Tap(FVector2D TouchPosition) { Lines.Add(FString::Printf(TEXT("tap %g,%g"), TouchPosition.X, TouchPosition.Y)); }
	// Length first, then the step, then the position: a step of (3, 4) with length 5 ending at
	// (100, 200) reads "drag 5 3,4 100,200".
	UFUNCTION()
	void Drag(float DeltaMoveLength, FVector2D DeltaMove, FVector2D TouchPosition)
	{
		Lines.Add(FString::Printf(TEXT("drag %g %g,%g %g,%g"), DeltaMoveLength, DeltaMove.X, DeltaMove.Y, TouchPosition.X, TouchPosition.Y));
	}
	// The distance keeps its sign: -12 around (50, 60) gives "pinch -12 50,60".
	UFUNCTION()
	void Pinch(float DeltaMove, FVector2D CenterPosition) { Lines.Add(FString::Printf(TEXT("pinch %g %g,%g"), DeltaMove, CenterPosition.X, CenterPosition.Y)); }
	UFUNCTION()
	void Primary() { Lines.Add(TEXT("primary")); }
	UFUNCTION()
	void Secondary() { Lines.Add(TEXT("secondary")); }
	UFUNCTION()
	void Active() { Lines.Add(TEXT("active")); }
	UFUNCTION()
	void Inactive() { Lines.Add(TEXT("inactive")); }
	UFUNCTION()
	void Look(FVector2D LookValue) { Lines.Add(FString::Printf(TEXT("look %g,%g"), LookValue.X, LookValue.Y)); }
	UFUNCTION()
	void Move(FVector2D MoveValue) { Lines.Add(FString::Printf(TEXT("move %g,%g"), MoveValue.X, MoveValue.Y)); }
	UFUNCTION()
	void Zoom(float ZoomValue) { Lines.Add(FString::Printf(TEXT("zoom %g"), ZoomValue)); }
	// Listen does not bind this one, so a test that wants these lines has to bind it separately.
	UFUNCTION()
	void UserActivity(bool bIsActive) { Lines.Add(bIsActive ? TEXT("user active") : TEXT("user inactive")); }
};

/** Plays with the twin's base player controller. */
UCLASS()
class AInputTestGameMode : public AGameModeBase
{
	GENERATED_BODY()

public:
	// The controller class is set in the constructor, so it is known before the game mode spawns a
	// player's controller.
	AInputTestGameMode(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		PlayerControllerClass = AQuorvaneBasePlayerController::StaticClass();
	}
};

/** A placed actor with an input component for movement and touch, unblocked from the start, as a possessed camera has. */
UCLASS()
class AInputTestCameraActor : public AActor
{
	GENERATED_BODY()

public:
	AInputTestCameraActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get()) : Super(ObjectInitializer)
	{
		// The flags are set during construction, before the component begins play, so it finds
		// them when it starts. Both input groups are on, and the interaction tick is off.
		Inputs = CreateDefaultSubobject<UQuorvaneInputComponent>(TEXT("Inputs"));
		Inputs->bRegisterMovementInputs = true;
		Inputs->bRegisterTouchInputs = true;
		Inputs->bStartBlockInputs = false;
		Inputs->bUseInteractionTick = false;
	}

	// The property keeps the component referenced for garbage collection and lets tests reach it
	// directly.
	UPROPERTY()
	TObjectPtr<UQuorvaneInputComponent> Inputs;
};
