#pragma once

#include "CoreMinimal.h"
#include "GameFramework/PawnMovementComponent.h"
#include "CharacterMovementComponent.generated.h"

/**
 * Walks its character: each tick the pending input (flattened to the ground plane, at most full scale) gives
 * the velocity at MaxWalkSpeed, and the character moves by it. There is no ground to fall to, so gravity only
 * keeps its scale for now.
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

	virtual float GetMaxSpeed() const override { return MaxWalkSpeed; }
	virtual void TickComponent(float DeltaTime, enum ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;
};
