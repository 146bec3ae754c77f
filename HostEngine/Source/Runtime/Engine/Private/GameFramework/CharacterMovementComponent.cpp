/*
 * Moves a character by its input in the horizontal plane and by gravity while it falls. Each tick
 * takes the horizontal step first and then looks for a floor, so stepping off a ledge starts the
 * fall in the same tick. A fall sweeps the drop ahead of it, and a hit ends it and returns to
 * walking.
 */
#include "GameFramework/CharacterMovementComponent.h"

#include "CollisionQueryParams.h"
#include "Components/CapsuleComponent.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

namespace
{
	/** The engine's default physics volume caps a fall at this speed. */
	constexpr float TerminalVelocity = 4000.f;
	/** A floor this close under the capsule holds a walking character up. */
	constexpr float MaxFloorDistance = 2.4f;
}

UCharacterMovementComponent::UCharacterMovementComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PrimaryComponentTick.bCanEverTick = true;
}

void UCharacterMovementComponent::SetMovementMode(EMovementMode NewMovementMode)
{
	// Each mode except falling clears vertical speed, so a landed character does not carry it into
	// the next fall.
	if (NewMovementMode != MOVE_Falling)
	{
		Velocity.Z = 0.0;
	}
	MovementMode = NewMovementMode;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	const APawn* PawnOwner = GetPawnOwner();
	if (!UpdatedComponent || !PawnOwner || (!PawnOwner->GetController() && !bRunPhysicsWithNoController))
	{
		return;
	}
	FVector Input = ConsumeInputVector();
	Input.Z = 0.0;
	// Clamping the length to 1 keeps a diagonal input of (1, 1) from moving faster than a straight
	// one.
	const FVector Walk = Input.GetClampedToMaxSize(1.0) * MaxWalkSpeed;
	Velocity.X = Walk.X;
	Velocity.Y = Walk.Y;
	if (!Walk.IsNearlyZero())
	{
		UpdatedComponent->AddWorldOffset(Walk * DeltaTime);
	}

	FHitResult Floor;
	if (MovementMode == MOVE_Walking && GetGravityZ() != 0.f && !SweepVertically(FVector(0.0, 0.0, -MaxFloorDistance), Floor))
	{
		SetMovementMode(MOVE_Falling);
	}
	if (MovementMode != MOVE_Falling)
	{
		return;
	}
	// Speed changes before the move: from rest, with gravity -980 and a tick of 0.1 s, Velocity.Z
	// becomes -98 and the drop is 9.8 units.
	Velocity.Z = FMath::Clamp(Velocity.Z + GetGravityZ() * DeltaTime, -TerminalVelocity, TerminalVelocity);
	const FVector Fall(0.0, 0.0, Velocity.Z * DeltaTime);
	FHitResult Landing;
	if (Fall.Z < 0.0 && SweepVertically(Fall, Landing))
	{
		// Time is the fraction of the sweep done before contact: 0.25 of a 10-unit drop moves 2.5
		// units.
		UpdatedComponent->AddWorldOffset(Fall * Landing.Time);
		SetMovementMode(MOVE_Walking);
		return;
	}
	UpdatedComponent->AddWorldOffset(Fall);
}

bool UCharacterMovementComponent::SweepVertically(const FVector& Delta, FHitResult& OutHit) const
{
	const UWorld* World = GetWorld();
	const UPrimitiveComponent* Body = Cast<const UPrimitiveComponent>(UpdatedComponent.Get());
	if (!World || !Body)
	{
		return false;
	}
	// Moving straight up or down, the capsule first touches with the sphere of its leading end.
	const UCapsuleComponent* Capsule = Cast<const UCapsuleComponent>(Body);
	const float Radius = Capsule ? Capsule->GetScaledCapsuleRadius() : 0.f;
	// For a capsule of radius 34 and half height 88, Reach is 54: the sphere starts 54 below the
	// centre, and its lowest point is at 88, level with the capsule's.
	const float Reach = Capsule ? Capsule->GetScaledCapsuleHalfHeight() - Radius : 0.f;
	const FVector Start = Body->GetComponentLocation() + FVector(0.0, 0.0, Delta.Z < 0.0 ? -Reach : Reach);
	FCollisionQueryParams Params;
	Params.AddIgnoredActor(GetOwner());
	return World->SweepSingleByChannel(OutHit, Start, Start + Delta, FQuat::Identity, Body->GetCollisionObjectType(),
		Radius > 0.f ? FCollisionShape::MakeSphere(Radius) : FCollisionShape(), Params);
}
