/*
 * Supplies one walkable rectangle to the world's navigation system for as long as the actor is in
 * play. The actor announces itself after its components are initialized and withdraws when play
 * ends, while the rectangle itself is worked out on request, so moving or scaling the actor
 * affects the next query without registering again.
 */
#include "NavMesh/NavMeshBoundsVolume.h"

#include "Components/BoxComponent.h"
#include "Engine/World.h"
#include "NavigationSystem.h"

ANavMeshBoundsVolume::ANavMeshBoundsVolume(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	BrushComponent = CreateDefaultSubobject<UBoxComponent>(TEXT("BrushComponent"));
	// Half sizes, so the unscaled rectangle is 200 by 200 units.
	BrushComponent->SetBoxExtent(FVector(100.0, 100.0, 100.0));
	BrushComponent->SetCollisionEnabled(ECollisionEnabled::NoCollision);
	BrushComponent->SetCollisionResponseToAllChannels(ECR_Ignore);
	RootComponent = BrushComponent;
}

void ANavMeshBoundsVolume::GetWalkableArea(FVector& OutCenter, FVector2D& OutHalfSize) const
{
	OutCenter = GetActorLocation();
	const FVector Extent = BrushComponent ? BrushComponent->GetScaledBoxExtent() : FVector::ZeroVector;
	OutHalfSize = FVector2D(Extent.X, Extent.Y);
}

void ANavMeshBoundsVolume::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		NavSys->OnNavigationBoundsAdded(this);
	}
}

void ANavMeshBoundsVolume::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(GetWorld()))
	{
		NavSys->OnNavigationBoundsRemoved(this);
	}
	Super::EndPlay(EndPlayReason);
}
