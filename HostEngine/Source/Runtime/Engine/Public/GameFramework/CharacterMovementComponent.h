#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PawnMovementComponent.h"
#include "CharacterMovementComponent.generated.h"

struct FHitResult;

/** How a character moves now; the engine's values, of which the headless engine walks, falls and flies. */
UENUM(BlueprintType)
enum EMovementMode : int
{
	MOVE_None = 0 UMETA(DisplayName = "None"),
	MOVE_Walking = 1 UMETA(DisplayName = "Walking"),
	MOVE_Falling = 3 UMETA(DisplayName = "Falling"),
	MOVE_Flying = 5 UMETA(DisplayName = "Flying"),
};

/**
 * Moves its character while a controller drives it (or bRunPhysicsWithNoController): each tick the pending input
 * (flattened to the ground plane, at most full scale) gives the horizontal velocity at MaxWalkSpeed. A walking
 * character with no floor just under its capsule starts falling: gravity (the world's, times GravityScale) speeds it
 * up to the terminal velocity until its capsule lands on something that blocks it, where it walks again.
 */
UCLASS(BlueprintType)
class ENGINE_API UCharacterMovementComponent : public UPawnMovementComponent
{
	GENERATED_BODY()

public:
	UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	float GravityScale = 1.f;

	/** Units per second at full input. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement: Walking")
	float MaxWalkSpeed = 600.f;

	/** Whether the character moves without a controller; the engine leaves a pawn nobody drives where it is. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Character Movement (General Settings)")
	bool bRunPhysicsWithNoController = false;

	UPROPERTY(BlueprintReadOnly, Category = "Character Movement: MovementMode")
	TEnumAsByte<EMovementMode> MovementMode = MOVE_Walking;

	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|CharacterMovement")
	virtual void SetMovementMode(EMovementMode NewMovementMode);
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|CharacterMovement")
	bool IsFalling() const { return MovementMode == MOVE_Falling; }
	UFUNCTION(BlueprintCallable, Category = "Pawn|Components|CharacterMovement")
	bool IsMovingOnGround() const { return MovementMode == MOVE_Walking; }

	virtual float GetMaxSpeed() const override { return MaxWalkSpeed; }
	virtual float GetGravityZ() const override { return Super::GetGravityZ() * GravityScale; }
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

private:
	/** Sweeps the capsule by a vertical Delta; true with the first blocking hit. */
	bool SweepVertically(const FVector& Delta, FHitResult& OutHit) const;
};
