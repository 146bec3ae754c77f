#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "GameFramework/Actor.h"
#include "NavigationData.generated.h"

/** Navigation data of a world: what queries for walkable points run against. */
UCLASS(Abstract, NotBlueprintable)
class NAVIGATIONSYSTEM_API ANavigationData : public AActor
{
	GENERATED_BODY()

public:
	ANavigationData(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The query extent used when a query gives none. */
	FVector GetDefaultQueryExtent() const { return DefaultQueryExtent; }

	/**
	 * The walkable point nearest Point within Extent (a half box around it) into OutLocation; false when there is
	 * none.
	 */
	virtual bool ProjectPoint(const FVector& Point, FNavLocation& OutLocation, const FVector& Extent, FSharedConstNavQueryFilter Filter = nullptr,
		const UObject* Querier = nullptr) const
	{
		return false;
	}

protected:
	UPROPERTY(EditAnywhere, Category = "Query")
	FVector DefaultQueryExtent = FVector(50.0, 50.0, 250.0);
};
