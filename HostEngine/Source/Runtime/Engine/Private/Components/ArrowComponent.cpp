#include "Components/ArrowComponent.h"

UArrowComponent::UArrowComponent(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	// An editor helper: not drawn in play and never touched by queries.
	bHiddenInGame = true;
	CollisionEnabled = ECollisionEnabled::NoCollision;
	bGenerateOverlapEvents = false;
}
