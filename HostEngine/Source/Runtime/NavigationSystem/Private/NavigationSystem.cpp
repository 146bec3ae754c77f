/*
 * Keeps the list of navigation bounds volumes and one default navigation data actor, and answers
 * projection queries through that actor. Volumes register themselves, the first registration
 * spawns the data actor, and the data actor reads the live volumes back from here during a query.
 */
#include "NavigationSystem.h"

#include "Engine/World.h"
#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavMesh/RecastNavMesh.h"

UNavigationSystemV1::UNavigationSystemV1(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

ANavigationData* UNavigationSystemV1::GetDefaultNavDataInstance(FNavigationSystem::ECreateIfMissing CreateNewIfNoneFound)
{
	// IsValid also rejects an actor already marked for destruction, so a destroyed default is
	// replaced here. A world being torn down gets no new actor.
	if (!IsValid(MainNavData) && CreateNewIfNoneFound == FNavigationSystem::Create)
	{
		UWorld* World = GetWorld();
		if (World && !World->IsTearingDown())
		{
			FActorSpawnParameters SpawnParameters;
			SpawnParameters.Name = TEXT("RecastNavMesh-Default");
			SpawnParameters.bNoFail = true;
			MainNavData = World->SpawnActor<ARecastNavMesh>(SpawnParameters);
		}
	}
	return IsValid(MainNavData) ? MainNavData.Get() : nullptr;
}

bool UNavigationSystemV1::ProjectPointToNavigation(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, const ANavigationData* NavData,
	FSharedConstNavQueryFilter QueryFilter) const
{
	const ANavigationData* Data = NavData ? NavData : (IsValid(MainNavData) ? MainNavData.Get() : nullptr);
	if (Data == nullptr)
	{
		return false;
	}
	// The sentinel is swapped for the data's own extent here, so ProjectPoint receives real half
	// sizes.
	const FVector QueryExtent = Extent == INVALID_NAVEXTENT ? Data->GetDefaultQueryExtent() : Extent;
	return Data->ProjectPoint(Point, OutLocation, QueryExtent, QueryFilter);
}

bool UNavigationSystemV1::K2_ProjectPointToNavigation(UObject* WorldContextObject, const FVector& Point, FVector& ProjectedLocation, FVector QueryExtent)
{
	const UNavigationSystemV1* NavSys = GetCurrent(WorldContextObject ? WorldContextObject->GetWorld() : nullptr);
	FNavLocation Projected;
	// A zero extent from Blueprint stands for the default extent; on failure the input point is
	// handed back unchanged.
	if (NavSys == nullptr || !NavSys->ProjectPointToNavigation(Point, Projected, QueryExtent.IsZero() ? INVALID_NAVEXTENT : QueryExtent))
	{
		ProjectedLocation = Point;
		return false;
	}
	ProjectedLocation = Projected.Location;
	return true;
}

void UNavigationSystemV1::OnNavigationBoundsAdded(ANavMeshBoundsVolume* NavVolume)
{
	if (NavVolume == nullptr)
	{
		return;
	}
	NavigationBounds.AddUnique(NavVolume);
	GetDefaultNavDataInstance(FNavigationSystem::Create);
}

void UNavigationSystemV1::OnNavigationBoundsRemoved(ANavMeshBoundsVolume* NavVolume)
{
	NavigationBounds.Remove(NavVolume);
}

TArray<ANavMeshBoundsVolume*> UNavigationSystemV1::GetNavigationBoundsVolumes() const
{
	TArray<ANavMeshBoundsVolume*> Volumes;
	for (const TWeakObjectPtr<ANavMeshBoundsVolume>& Volume : NavigationBounds)
	{
		// Weak pointers don't keep volumes alive, so collected ones are skipped, as are those
		// whose destruction has begun.
		if (ANavMeshBoundsVolume* Live = Volume.Get(); Live && !Live->IsActorBeingDestroyed())
		{
			Volumes.Add(Live);
		}
	}
	return Volumes;
}

void UNavigationSystemV1::CleanUp()
{
	// Drops the references only; the data actor is not destroyed here.
	NavigationBounds.Reset();
	MainNavData = nullptr;
}
