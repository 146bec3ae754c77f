/*
 * Unwraps the handles a hit keeps into plain actor and component pointers.
 */
#include "Engine/HitResult.h"

#include "Components/PrimitiveComponent.h"
#include "GameFramework/Actor.h"

AActor* FHitResult::GetActor() const
{
	return HitActor.Get();
}

UPrimitiveComponent* FHitResult::GetComponent() const
{
	return Component.Get();
}
