/*
 * Projects a point by clamping it onto the flat rectangle of each live bounds volume and keeping
 * the nearest result that lies within the extent.
 */
#include "NavMesh/RecastNavMesh.h"

#include "NavMesh/NavMeshBoundsVolume.h"
#include "NavigationSystem.h"

ARecastNavMesh::ARecastNavMesh(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
}

bool ARecastNavMesh::ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, FSharedConstNavQueryFilter Filter,
	const UObject* Querier) const
{
	const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent(GetWorld());
	if (NavSys == nullptr)
	{
		return false;
	}
	bool bFound = false;
	double BestDistanceSquared = 0.0;
	NavNodeRef AreaRef = 0;
	for (const ANavMeshBoundsVolume* Volume : NavSys->GetNavigationBoundsVolumes())
	{
		// Counted before the extent test, so the reference is the volume's one-based position in
		// this list.
		++AreaRef;
		FVector Center;
		FVector2D HalfSize;
		Volume->GetWalkableArea(Center, HalfSize);
		// With centre X 0 and half size 100, a point at X 130 clamps to 100; the offset of 30
		// passes an extent of 50.
		const FVector Candidate(FMath::Clamp(Point.X, Center.X - HalfSize.X, Center.X + HalfSize.X),
			FMath::Clamp(Point.Y, Center.Y - HalfSize.Y, Center.Y + HalfSize.Y), Center.Z);
		const FVector Offset = (Candidate - Point).GetAbs();
		if (Offset.X > Extent.X || Offset.Y > Extent.Y || Offset.Z > Extent.Z)
		{
			continue;
		}
		const double DistanceSquared = FVector::DistSquared(Candidate, Point);
		// On a tie the earlier volume stays.
		if (!bFound || DistanceSquared < BestDistanceSquared)
		{
			bFound = true;
			BestDistanceSquared = DistanceSquared;
			OutLocation = FNavLocation(Candidate, AreaRef);
		}
	}
	return bFound;
}
