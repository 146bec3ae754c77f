#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "GameFramework/Character.h"
#include "GameFramework/Character/QuorvaneViewConfig.h"
#include "GameFramework/PawnSwitchInterface.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtrTemplates.h"
#include "QuorvaneBaseCharacter.generated.h"

class UCameraComponent;
class UInputAction;
class UQuorvaneInputComponent;
class USphereComponent;
class USpringArmComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FOnPlayerTouchMoveEvent, float, DeltaMoveLength, FVector2D, DeltaMove, FVector2D, TouchPosition);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnPlayerTouchEvent, FVector2D, TouchPosition);

/**
 * The camera pawn the visitor's pawns derive from: a spring arm with a camera at its end driven by a view
 * configuration, and the input component whose move, look, zoom and touch events it turns into control rotation,
 * movement and zoom. Possessed by a player it activates its view configuration; released, it deactivates it. It
 * registers itself with player 0's pawn switcher under its switch tag when play begins.
 */
UCLASS(Abstract, Config = Game, HideCategories = (Navigation))
class QUORVANEPRO_API AQuorvaneBaseCharacter : public ACharacter, public IPawnSwitchInterface
{
	GENERATED_BODY()

public:
	AQuorvaneBaseCharacter(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCharacter|SwitchPawn")
	bool bAutoRegisterPawnToSwitcher = true;

	/** Tag to be used by SwitcherPawnController Component */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCharacter|SwitchPawn")
	FGameplayTag SwitchPawnTag;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "QuorvaneCharacter", meta = (EditInline))
	TObjectPtr<UQuorvaneViewConfig> ViewConfig;

	UPROPERTY(VisibleAnywhere, Category = "QuorvaneCharacter")
	TObjectPtr<USpringArmComponent> SpringArmObject;

	UPROPERTY(VisibleAnywhere, Category = "QuorvaneCharacter")
	TObjectPtr<UCameraComponent> CameraCharObject;

	UPROPERTY(VisibleAnywhere, Category = "QuorvaneCharacter")
	TObjectPtr<USphereComponent> SphereCameraCollision;

	UPROPERTY(VisibleAnywhere, Category = "QuorvaneCharacter|Input")
	TObjectPtr<UQuorvaneInputComponent> QuorvaneInputComponent;

	/** Speed multiplier with respect to MaxWalkSpeed: 1.0 stands for half the movement input's full scale. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCharacter|Movement", meta = (ClampMin = "0.0", UIMin = "0.0", UIMax = "2.0"))
	float MovementSpeedMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCharacter|ViewCamera|CameraSpeedMultiplier",
		meta = (DisplayName = "VerticalCameraMultiplier", UIMin = "0.0", UIMax = "1.0"))
	float MouseSensitivityScale_Pitch = 0.25f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCharacter|ViewCamera|CameraSpeedMultiplier",
		meta = (DisplayName = "HorizontalCameraMultiplier", UIMin = "0.0", UIMax = "1.0"))
	float MouseSensitivityScale_Yaw = 0.25f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCharacter|TouchInput")
	FVector2D TouchLookSensibility = FVector2D(0.2, 0.1);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneCharacter|TouchInput")
	bool bTouchLookInversion = true;

	/** Turns the view with the control rotation at once after 0.05 s, and sets the arm's lag flags after 0.5 s; or stops it. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharacter|ViewCamera")
	void ActiveSmoothTrackCamera(bool bActivate);

	/** Look input: each axis clamped to MaxSpeed when it is above 0, scaled by Sensibility; an axis within 0.1 of 1.0 is dropped. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharater|Movement", meta = (AutoCreateRefTerm = "MaxSpeed"))
	void DoLookCharacter(FVector2D LookDelta, FVector2D Sensibility, FVector2D MaxSpeed = FVector2D(-1.0, -1.0));

	/** Movement input along the pawn's forward (X) and right (Y) vectors, at MovementSpeedMultiplier × 0.5. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharater|Movement")
	void DoMoveCharacter(FVector2D MoveDelta);

	/** Moves the current view configuration's zoom target by ZoomDelta steps. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharater|Movement")
	void DoZoomCharacter(float ZoomDelta);

	/** Makes the pawn's own view configuration current again and applies it. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharacter|View")
	void ResetViewConfig();

	/** Makes InViewConfig current and applies it; null is ignored. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharacter|View")
	void SetViewConfig(UQuorvaneViewConfig* InViewConfig);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharater|Movement")
	void SetZoomValue(float InValue);

	/** The zoom input: only under a configuration that zooms, then the Zooming event. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharacter|Movement")
	virtual void Zooming_Implementation(float ZoomValue);

	/** The configuration in force: the pawn's own, or one handed over by SetViewConfig. */
	UQuorvaneViewConfig* GetCurrentViewConfig() const { return CurrentViewConfig.Get(); }

	/** Poses the arm by the current configuration and activates it. */
	void ApplyCurrentViewConfig() const;

	virtual void MoveCharacter_Implementation(FVector2D MoveValue);
	virtual void LookCharacter_Implementation(FVector2D LookValue);

	UFUNCTION()
	virtual void TouchTab_Implementation(FVector2D TouchPosition);

	UFUNCTION()
	virtual void TouchOneMove_Implementation(float DeltaMoveLength, FVector2D DeltaMove, FVector2D TouchPosition);

	virtual void TouchPinch_Implementation(float DeltaMove, FVector2D CenterPosition);
	virtual void ResetCameraParams();

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "QuorvaneCharater|Movement")
	void MoveCharacter(FVector2D MoveValue);

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "QuorvaneCharater|Movement")
	void LookCharacter(FVector2D LookValue);

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "QuorvaneCharater|Movement")
	void Zooming(float ZoomValue);

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "QuorvaneCharater|Movement")
	void TouchTab(FVector2D TouchPosition);

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "QuorvaneCharater|Movement")
	void TouchOneMove(float DeltaMoveLength, FVector2D DeltaMove, FVector2D TouchPosition);

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "QuorvaneCharater|Movement")
	void TouchPinch(float DeltaMove, FVector2D CenterPosition);

	virtual FGameplayTag GetSwitchPawnTag_Implementation() const override { return SwitchPawnTag; }

	virtual void Tick(float DeltaSeconds) override;
	virtual void PossessedBy(AController* NewController) override;
	virtual void UnPossessed() override;
	virtual void PostInitializeComponents() override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

protected:
	virtual void BeginPlay() override;
	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneCharacter|ViewCamera")
	void ClampCameraRotation(bool bClamp);

	UFUNCTION()
	void MoveCharacter_Received(FVector2D MoveValue);

	UFUNCTION()
	void LookCharacter_Received(FVector2D LookValue);

	UFUNCTION()
	void Zoom_Received(float ZoomValue);

	UFUNCTION()
	void TouchTab_Received(FVector2D TouchPosition);

	UFUNCTION()
	void TouchOneMove_Received(float DeltaMoveLength, FVector2D DeltaMove, FVector2D TouchPosition);

	/** The arm's lag flags from the current configuration. */
	void LoadSpringArmParams() const;

	/** Set by Blueprints that drive the pawn by touch: every look input turns the other way. */
	UPROPERTY(BlueprintReadWrite, Category = "QuorvaneBaseCharacter")
	bool bUsingTouch = false;

	UPROPERTY()
	TObjectPtr<UInputAction> PinchInputAction;

	/** Held weakly: a configuration handed over by another actor may go before this pawn does. */
	TWeakObjectPtr<UQuorvaneViewConfig> CurrentViewConfig;

private:
	UPROPERTY(BlueprintAssignable, Category = "QuorvaneCharacter|Touch", meta = (AllowPrivateAccess = "true"))
	FOnPlayerTouchMoveEvent OnPlayerTouchMoveEvent;

	UPROPERTY(BlueprintAssignable, Category = "QuorvaneCharacter|Touch", meta = (AllowPrivateAccess = "true"))
	FOnPlayerTouchEvent OnPlayerTouchEvent;

	FTimerHandle SmoothTrackTimer;
	FTimerHandle SpringArmParamsTimer;
};
