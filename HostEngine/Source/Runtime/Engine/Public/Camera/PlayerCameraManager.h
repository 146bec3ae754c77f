#pragma once

#include "CoreMinimal.h"
#include "Camera/CameraTypes.h"
#include "GameFramework/Actor.h"
#include "PlayerCameraManager.generated.h"

class APlayerController;

/**
 * The camera of one player controller. It holds the limits of the player's view: the control rotation that
 * ProcessViewRotation returns stays within them, each axis clamped on the circle (a range may run across
 * 0/360 degrees: yaw 340 to 30 keeps 350 and turns 100 back to 30).
 */
UCLASS(NotPlaceable, Transient, BlueprintType, Blueprintable, Config = Engine)
class ENGINE_API APlayerCameraManager : public AActor
{
	GENERATED_BODY()

public:
	APlayerCameraManager(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(Transient)
	TObjectPtr<APlayerController> PCOwner;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Camera Settings")
	float ViewPitchMin = -89.9f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Camera Settings")
	float ViewPitchMax = 89.9f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Camera Settings")
	float ViewYawMin = 0.f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Camera Settings")
	float ViewYawMax = 359.999f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Camera Settings")
	float ViewRollMin = -89.9f;

	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Camera Settings")
	float ViewRollMax = 89.9f;

	/** The horizontal field of view, in degrees, of views that do not set their own. */
	UPROPERTY(EditDefaultsOnly, BlueprintReadWrite, Category = "Camera Settings")
	float DefaultFOV = 90.f;

	virtual void InitializeFor(APlayerController* PC);

	/**
	 * Works the view out from the view target (the one set, else the owner's pawn, else the owner) once per frame,
	 * after the actors ticked: the target's CalcCamera at DefaultFOV.
	 */
	virtual void UpdateCamera(float DeltaTime);
	/** The view as of the last UpdateCamera. */
	const FMinimalViewInfo& GetCameraCacheView() const { return CameraCachePOV; }
	UFUNCTION(BlueprintCallable, Category = "Camera")
	FVector GetCameraLocation() const { return CameraCachePOV.Location; }
	UFUNCTION(BlueprintCallable, Category = "Camera")
	FRotator GetCameraRotation() const { return CameraCachePOV.Rotation; }
	UFUNCTION(BlueprintCallable, Category = "Camera")
	float GetFOVAngle() const { return CameraCachePOV.FOV; }
	/** Null goes back to the owner's pawn (or the owner). */
	UFUNCTION(BlueprintCallable, Category = "Camera")
	void SetViewTarget(AActor* NewViewTarget);
	UFUNCTION(BlueprintCallable, Category = "Camera")
	AActor* GetViewTarget() const;
	UFUNCTION(BlueprintCallable, Category = "Camera")
	APlayerController* GetOwningPlayerController() const { return PCOwner; }

	/**
	 * Fades the view to (or from) a colour: the amount runs from FromAlpha to ToAlpha over Duration as the camera
	 * updates; without bHoldWhenFinished the fade ends (and the view clears) when it gets there.
	 */
	UFUNCTION(BlueprintCallable, Category = "Camera Fades")
	virtual void StartCameraFade(float FromAlpha, float ToAlpha, float Duration, FLinearColor Color, bool bShouldFadeAudio = false, bool bHoldWhenFinished = false);
	UFUNCTION(BlueprintCallable, Category = "Camera Fades")
	virtual void StopCameraFade();

	/** The colour the view is faded to, and how much of it covers the view (0 clear, 1 covered). */
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Camera Fades")
	FLinearColor FadeColor = FLinearColor::Black;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Camera Fades")
	float FadeAmount = 0.f;
	/** The alphas the running fade goes from (X) and to (Y). */
	UPROPERTY(Transient)
	FVector2D FadeAlpha = FVector2D::ZeroVector;
	UPROPERTY(Transient)
	float FadeTime = 0.f;
	UPROPERTY(Transient)
	float FadeTimeRemaining = 0.f;
	uint32 bEnableFading : 1;
	uint32 bFadeAudio : 1;
	uint32 bHoldFadeWhenFinished : 1;
	uint32 bAutoAnimateFade : 1;

	/** Adds OutDeltaRot to OutViewRotation (and clears it), then applies the view limits. */
	virtual void ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot);
	/** Pitch into [InViewPitchMin, InViewPitchMax] on the circle, stored in [0, 360). */
	virtual void LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax);
	virtual void LimitViewYaw(FRotator& ViewRotation, float InViewYawMin, float InViewYawMax);
	virtual void LimitViewRoll(FRotator& ViewRotation, float InViewRollMin, float InViewRollMax);

protected:
	void SetCameraCachePOV(const FMinimalViewInfo& InPOV) { CameraCachePOV = InPOV; }

private:
	UPROPERTY(Transient)
	TObjectPtr<AActor> ViewTarget;

	FMinimalViewInfo CameraCachePOV;
};
