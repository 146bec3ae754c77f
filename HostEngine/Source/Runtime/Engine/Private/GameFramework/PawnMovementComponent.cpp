/*
 * Passes movement input through to the owning pawn, which holds the pending and last vectors, so
 * the component keeps no copy of its own. If the owner is not a pawn, added input is dropped and
 * reads give zero. Consuming empties the pawn's pending vector.
 */
#include "GameFramework/PawnMovementComponent.h"

#include "GameFramework/Pawn.h"

APawn* UPawnMovementComponent::GetPawnOwner() const
{
	return Cast<APawn>(GetOwner());
}

void UPawnMovementComponent::AddInputVector(FVector WorldVector, bool bForce)
{
	if (APawn* PawnOwner = GetPawnOwner())
	{
		PawnOwner->Internal_AddMovementInput(WorldVector, bForce);
	}
}

FVector UPawnMovementComponent::GetPendingInputVector() const
{
	const APawn* PawnOwner = GetPawnOwner();
	return PawnOwner ? PawnOwner->Internal_GetPendingMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::GetLastInputVector() const
{
	const APawn* PawnOwner = GetPawnOwner();
	return PawnOwner ? PawnOwner->Internal_GetLastMovementInputVector() : FVector::ZeroVector;
}

FVector UPawnMovementComponent::ConsumeInputVector()
{
	APawn* PawnOwner = GetPawnOwner();
	return PawnOwner ? PawnOwner->Internal_ConsumeMovementInputVector() : FVector::ZeroVector;
}
