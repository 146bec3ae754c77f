#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MovementComponent.generated.h"

class USceneComponent;

/** Moves one scene component of its owner (the owner's root unless told otherwise) and keeps its velocity. */
UCLASS(Abstract)
class ENGINE_API UMovementComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMovementComponent(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UPROPERTY(BlueprintReadOnly, Transient, Category = "Components|Movement")
	TObjectPtr<USceneComponent> UpdatedComponent;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Components|Movement")
	FVector Velocity = FVector::ZeroVector;

	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual void SetUpdatedComponent(USceneComponent* NewUpdatedComponent) { UpdatedComponent = NewUpdatedComponent; }
	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual void StopMovementImmediately() { Velocity = FVector::ZeroVector; }
	/** Units per second at full input; 0 for a component without a speed of its own. */
	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual float GetMaxSpeed() const { return 0.f; }
	/** The world's gravity along Z (negative is down); 0 without a world. */
	UFUNCTION(BlueprintCallable, Category = "Components|Movement")
	virtual float GetGravityZ() const;

protected:
	virtual void OnRegister() override;
};
