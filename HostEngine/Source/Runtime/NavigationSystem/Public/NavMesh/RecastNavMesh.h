#pragma once

#include "CoreMinimal.h"
#include "NavigationData.h"
#include "RecastNavMesh.generated.h"

/** The navigation mesh over the walkable areas of the world's navigation bounds volumes. */
UCLASS(NotPlaceable)
class NAVIGATIONSYSTEM_API ARecastNavMesh : public ANavigationData
{
	GENERATED_BODY()

public:
	ARecastNavMesh(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	virtual bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, FSharedConstNavQueryFilter Filter = nullptr,
		const UObject* Querier = nullptr) const override;
};
