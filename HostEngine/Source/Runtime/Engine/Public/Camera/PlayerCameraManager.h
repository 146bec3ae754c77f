#pragma once

#include "CoreMinimal.h"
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

	virtual void InitializeFor(APlayerController* PC);
	UFUNCTION(BlueprintCallable, Category = "Camera")
	APlayerController* GetOwningPlayerController() const { return PCOwner; }

	/** Adds OutDeltaRot to OutViewRotation (and clears it), then applies the view limits. */
	virtual void ProcessViewRotation(float DeltaTime, FRotator& OutViewRotation, FRotator& OutDeltaRot);
	/** Pitch into [InViewPitchMin, InViewPitchMax] on the circle, stored in [0, 360). */
	virtual void LimitViewPitch(FRotator& ViewRotation, float InViewPitchMin, float InViewPitchMax);
	virtual void LimitViewYaw(FRotator& ViewRotation, float InViewYawMin, float InViewYawMax);
	virtual void LimitViewRoll(FRotator& ViewRotation, float InViewRollMin, float InViewRollMax);
};
