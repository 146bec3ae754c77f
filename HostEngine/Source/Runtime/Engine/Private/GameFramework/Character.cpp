/*
 * Builds a pawn with a capsule as its root and a movement component that moves the capsule. The
 * capsule is created first, because the movement component is then pointed at it.
 */
#include "GameFramework/Character.h"

#include "Components/CapsuleComponent.h"
#include "GameFramework/CharacterMovementComponent.h"

FName ACharacter::CharacterMovementComponentName(TEXT("CharMoveComp"));
FName ACharacter::CapsuleComponentName(TEXT("CollisionCylinder"));

ACharacter::ACharacter(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	CapsuleComponent = CreateDefaultSubobject<UCapsuleComponent>(CapsuleComponentName);
	if (CapsuleComponent)
	{
		// Radius and half height, the latter including the round ends: the capsule is 68 units
		// wide and 176 tall.
		CapsuleComponent->SetCapsuleSize(34.f, 88.f);
		// The engine's Pawn profile, set field by field: the collision settings may not be read yet.
		CapsuleComponent->SetCollisionEnabled(ECollisionEnabled::QueryAndPhysics);
		CapsuleComponent->SetCollisionObjectType(ECC_Pawn);
		// Sets every channel, so it must precede the two Ignore lines or it would undo them.
		CapsuleComponent->SetCollisionResponseToAllChannels(ECR_Block);
		CapsuleComponent->SetCollisionResponseToChannel(ECC_Visibility, ECR_Ignore);
		CapsuleComponent->SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore);
	}
	RootComponent = CapsuleComponent;
	CharacterMovement = CreateDefaultSubobject<UCharacterMovementComponent>(CharacterMovementComponentName);
	if (CharacterMovement)
	{
		CharacterMovement->UpdatedComponent = RootComponent;
	}
}

UPawnMovementComponent* ACharacter::GetMovementComponent() const
{
	return CharacterMovement;
}
