#include "GameFramework/CharacterMovementComponent.h"

#include "Components/SceneComponent.h"

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	FVector Input = ConsumeInputVector();
	Input.Z = 0.0;
	Velocity = Input.GetClampedToMaxSize(1.0) * MaxWalkSpeed;
	if (UpdatedComponent && !Velocity.IsNearlyZero())
	{
		UpdatedComponent->AddWorldOffset(Velocity * DeltaTime);
	}
}
