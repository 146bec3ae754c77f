/*
 * Gives a movement component its defaults: on registration it takes the owner's root component
 * unless an updated component is already set, and gravity is 0 without a world.
 */
#include "GameFramework/MovementComponent.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

UMovementComponent::UMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

void UMovementComponent::OnRegister()
{
	Super::OnRegister();
	if (UpdatedComponent == nullptr)
	{
		if (AActor* Owner = GetOwner())
		{
			SetUpdatedComponent(Owner->GetRootComponent());
		}
	}
}

float UMovementComponent::GetGravityZ() const
{
	const UWorld* World = GetWorld();
	return World ? World->GetGravityZ() : 0.f;
}
