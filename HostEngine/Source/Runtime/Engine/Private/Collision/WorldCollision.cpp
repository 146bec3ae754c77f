/*
 * Answers world traces without a spatial index: a query walks the levels, their actors and the
 * actors' components, lets the components that block the channel test their own shape, and keeps
 * the earliest hit. A line trace is a sweep with a default shape, so both share one loop.
 */
#include "CollisionQueryParams.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/HitResult.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

const FCollisionQueryParams FCollisionQueryParams::DefaultQueryParam;

bool UWorld::LineTraceSingleByChannel(
	FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params) const
{
	return SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, TraceChannel, FCollisionShape(), Params);
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel,
	const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params) const
{
	// Filled before the search, so a caller that gets false still finds its own start and end in
	// the result.
	OutHit = FHitResult(Start, End);
	bool bFound = false;
	for (const ULevel* Level : Levels)
	{
		if (Level == nullptr)
		{
			continue;
		}
		for (AActor* Actor : Level->Actors)
		{
			if (!IsValid(Actor) || Actor->IsActorBeingDestroyed() || !Actor->GetActorEnableCollision() || Params.GetIgnoredActors().Contains(Actor))
			{
				continue;
			}
			for (UActorComponent* Component : Actor->GetComponents())
			{
				UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component);
				if (Primitive == nullptr || !Primitive->IsRegistered() || Primitive->IsBeingDestroyed() || !Primitive->IsQueryCollisionEnabled()
					|| Primitive->GetCollisionResponseToChannel(TraceChannel) != ECR_Block || Params.GetIgnoredComponents().Contains(Primitive))
				{
					continue;
				}
				FHitResult Hit;
				// Ties go to the first found, in level and component order.
				if (Primitive->SweepComponent(Hit, Start, End, Rot, CollisionShape, Params.bTraceComplex) && (!bFound || Hit.Time < OutHit.Time))
				{
					// Time is the fraction of the way from Start to End: of hits at 0.5, 0.25 and
					// 0.25, the second is kept.
					OutHit = Hit;
					bFound = true;
				}
			}
		}
	}
	return bFound;
}
