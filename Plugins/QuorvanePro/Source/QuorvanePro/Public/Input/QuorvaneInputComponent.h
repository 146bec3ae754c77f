#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Engine/TimerHandle.h"
#include "GameplayTagContainer.h"
#include "InputActionValue.h"
#include "InputCoreTypes.h"
#include "QuorvaneInputComponent.generated.h"

class UEnhancedInputComponent;
class UInputMappingContext;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnMoveAction, FVector2D, MoveValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnLookAction, FVector2D, LookValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnZoomAction, float, ZoomValue);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnInputInactive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnInputActive);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnInteractionPrimary);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnInteractionSecondary);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnInteractionTick, FVector2D, ScreenPosition);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnTouchTab, FVector2D, TouchPosition);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnOneTouchMove, float, DeltaMoveLength, FVector2D, DeltaMove, FVector2D, TouchPosition);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnTouchPinch, float, DeltaMove, FVector2D, CenterPosition);

/** Whether the visitor is on mouse and keyboard or on a touch screen. */
UENUM()
enum class EQRVInputMode : uint8
{
	EIM_Desktop = 0 UMETA(DisplayName = "Desktop"),
	EIM_Touch = 1 UMETA(DisplayName = "Touch"),
};

/**
 * Turns Enhanced Input actions and touches into the few events the pawns and the player controller react to: move,
 * look and zoom values, primary and secondary interaction, a periodic interaction tick, taps, one-finger drags,
 * two-finger pinches, and the user turning active or inactive. It registers its mapping contexts with player 0's
 * Enhanced Input and binds the actions it knows by their asset names.
 */
UCLASS(Blueprintable, ClassGroup = (Quorvane), DefaultToInstanced, meta = (BlueprintSpawnableComponent),
	HideCategories = (Variable, Navigation, Sockets, ComponentReplication, Replication, Collision, AssetUserData, Cooking, ComponentTick))
class QUORVANEPRO_API UQuorvaneInputComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UQuorvaneInputComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** Tag by which GetQuorvaneInputByTag finds this component. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs")
	FGameplayTag InputComponentId;

	/** Block the inputs at BeginPlay (until the owner is possessed). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs")
	bool bStartBlockInputs = true;

	/** Register the contexts and bind the actions at BeginPlay; otherwise InitializedInputComponent must be called. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs")
	bool bAutoInitialize = true;

protected:
	/** The input component of player 0's controller that holds the bindings. */
	UPROPERTY(Transient)
	TObjectPtr<UEnhancedInputComponent> EnhancedInputComponent;

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|Movement")
	bool bRegisterMovementInputs = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|Movement")
	TObjectPtr<UInputMappingContext> MovementInputMappingContext;

	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|Movement")
	FOnMoveAction OnMoveAction;

	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|Movement")
	FOnLookAction OnLookAction;

	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|Movement")
	FOnZoomAction OnZoomAction;

	/** Fires once when no input came for TimeForConsideringInactive seconds of world time. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|Activation")
	FOnInputInactive OnInputInactive;

	/** Fires on the first input after BeginPlay and on the first input after inactivity, even while blocked. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|Activation")
	FOnInputActive OnInputActive;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|Interaction")
	bool bRegisterInteractionInputs = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|Interaction")
	TObjectPtr<UInputMappingContext> InteractionInputMappingContext;

	/** Run the interaction tick (hover detection). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|Interaction")
	bool bUseInteractionTick = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|Interaction", meta = (EditCondition = "bUseInteractionTick", Units = "Seconds"))
	float InteractionTickInterval = 0.01f;

	/** Primary interaction clicked (or a tap, with bUseTouchTabAsInteraction). */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|Interacion")
	FOnInteractionPrimary OnInteractionPrimary;

	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|Interacion")
	FOnInteractionSecondary OnInteractionSecondary;

	/** Fires every InteractionTickInterval seconds while the component is not blocked. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|Interacion")
	FOnInteractionTick OnInteractionTick;

	/** Register the touch and input-detection contexts. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|TouchInput")
	bool bRegisterTouchInputs = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|TouchInput")
	TObjectPtr<UInputMappingContext> TouchInputMappingContext;

	/** A tap was detected, at the position where the finger went down. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|TouchInput")
	FOnTouchTab OnTouchTab;

	/** One finger moved: the length of the step, the step from the new position back to the last, the new position. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|TouchInput")
	FOnOneTouchMove OnOneTouchMove;

	/** Two fingers pinched: the change of their distance (positive when they close) and their midpoint. */
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneInputs|TouchInput")
	FOnTouchPinch OnTouchPinch;

	/** A tap also fires OnInteractionPrimary. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|TouchInput")
	bool bUseTouchTabAsInteraction = true;

	/** A finger that moves before the tap window ends starts the drag at once. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|TouchInput|CheckFastMove")
	bool bUseCheckFastMove = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|TouchInput|CheckFastMove", meta = (EditCondition = "bUseCheckFastMove", Units = "Pixels"))
	float CheckFastMoveLength = 10.f;

	/** Tap window: a press and release within it is a tap. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|TouchInput", meta = (Units = "Seconds"))
	float TouchTabDetection = 0.2f;

	/** Half-width of the band around 1.0 in which gesture values are discarded. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneInputs|TouchInput")
	float TouchThreshold = 0.05f;

protected:
	UPROPERTY(EditAnywhere, Category = "QuorvaneInputs|InactiveInput", meta = (Units = "Seconds"))
	float TimeForConsideringInactive = 180.f;

private:
#if WITH_EDITORONLY_DATA
	UPROPERTY(EditAnywhere, Category = "Input")
	bool bShowInactiveInputTimers = false;
#endif

protected:
	/** The tap window's timer. */
	UPROPERTY()
	FTimerHandle TabTimer;

public:
	/** Registers the mapping contexts, then binds the actions when that succeeded. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneInputs")
	void InitializedInputComponent();

	/** Adds the enabled mapping contexts to player 0's Enhanced Input; false without player 0's controller or its Enhanced Input. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneInputs|DesktopInput")
	bool RegisterInputsMapping();

	/** Removes the interaction, movement and touch contexts from player 0's Enhanced Input; the bindings stay. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneInputs|DesktopInput")
	void UnRegisterInputsMapping();

	/** Blocked, the component broadcasts nothing, does not tick and pauses its interaction tick; input still counts as activity. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneInputs")
	void BlockComponentInputs(bool bBlock);

	/** Marks user activity: fires OnInputActive when the input was inactive. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneInputs")
	void TrackInactiveTimes();

	/** The gesture part of the tick: the fast-move check, then the drag or pinch update while a gesture runs. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneInputs|TouchInput")
	void UpdateTouchGesture(float Delta);

	/** Where finger 1 last went down; false before any touch. */
	UFUNCTION(BlueprintPure, Category = "QuorvaneInputs|TouchInput")
	bool GetTabPos(FVector2D& OutTabPos) const;

	/**
	 * The first input component of the context's world whose id matches ComponentTag (a child tag matches its parent).
	 * False, with OutComponent unchanged, when none does or the context has no world.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneInputs", meta = (WorldContext = "WorldContext", DefaultToSelf = "WorldContext"))
	static bool GetQuorvaneInputByTag(const UObject* WorldContext, FGameplayTag ComponentTag, UQuorvaneInputComponent*& OutComponent);

	bool AreInputsBlocked() const { return bInputsBlocked; }
	bool IsInputActive() const { return bInputActive; }
	EQRVInputMode GetDetectionMode() const { return DetectionMode; }
	int32 GetTouchGestureType() const { return TouchGestureType; }
	bool IsTouchGestureActive() const { return bTouchGestureActive; }

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

protected:
	virtual void BeginPlay() override;

	UFUNCTION()
	void MoveAction_Received(const FInputActionValue& Value);
	UFUNCTION()
	void LookAction_Received(const FInputActionValue& Value);
	UFUNCTION()
	void ZoomAction_Received(const FInputActionValue& Value);
	UFUNCTION()
	void PrimaryInteraction_Received(const FInputActionValue& Value);
	UFUNCTION()
	void SecondaryInteraction_Received(const FInputActionValue& Value);

	UFUNCTION()
	void Received_Touch1(const FInputActionValue& Value, bool bActivated);
	UFUNCTION()
	void Received_Touch2(const FInputActionValue& Value, bool bActivated);
	UFUNCTION()
	void Received_Touch3(const FInputActionValue& Value, bool bActivated);
	UFUNCTION()
	void Received_Touch4(const FInputActionValue& Value, bool bActivated);

	/** The tap window ran out with the finger still down: the drag starts. */
	UFUNCTION()
	void TabTouchAbort();

	UFUNCTION()
	void TickInteraction_Received();

	/** Binds the actions of the enabled contexts by their names; every call adds its bindings again. */
	void BindInputsActions();

	void ChangeDetectionMode(const FInputActionValue& Value, EQRVInputMode Mode);
	void CheckFastMove();
	bool IsEnabledCheckFastMove() const;
	/** The finger's position on player 0's viewport while it is down; (0, 0) otherwise or without player 0's controller. */
	FVector2D GetTouchPosition(ETouchIndex::Type Finger) const;
	void OneFingerTouch();
	void PinchTouch();
	void TabTouch(FVector2D Position);

private:
	void SetIfInputIsInactive();
	/** Whether the value lies outside the dead band [1 - TouchThreshold, 1 + TouchThreshold]. */
	bool IsOutsideTouchBand(float Value) const;
	double GetWorldTimeSeconds() const;

	EQRVInputMode DetectionMode = EQRVInputMode::EIM_Desktop;
	bool bInputsBlocked = false;
	bool bBlockStateApplied = false;
	bool bInputActive = false;
	float InactiveDeadline = 0.f;
	FTimerHandle InteractionTickTimer;
	bool bTouchGestureActive = false;
	int32 TouchGestureType = 0;
	TArray<FVector2D> TouchPositions;
	float LastPinchDistance = 0.f;
	FVector2D TabStartPosition = FVector2D::ZeroVector;
};
