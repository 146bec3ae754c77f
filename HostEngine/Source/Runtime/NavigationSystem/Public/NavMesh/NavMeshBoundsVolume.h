#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "NavMeshBoundsVolume.generated.h"

class UBoxComponent;

/**
 * Where the level can be walked. Without level geometry to build a navigation mesh from, the walkable area is the
 * horizontal rectangle through the volume's location, as wide and deep as its box (the box's height only bounds
 * the volume). The volume takes part in no collision.
 */
UCLASS()
class NAVIGATIONSYSTEM_API ANavMeshBoundsVolume : public AActor
{
	GENERATED_BODY()

public:
	ANavMeshBoundsVolume(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	UBoxComponent* GetBrushComponent() const { return BrushComponent; }

	/** The walkable rectangle: its centre (the height of the area in Z) and its half size in X and Y. */
	void GetWalkableArea(FVector& OutCenter, FVector2D& OutHalfSize) const;

	virtual void PostInitializeComponents() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
	UPROPERTY(VisibleAnywhere, Category = "Brush", meta = (AllowPrivateAccess = "true"))
	TObjectPtr<UBoxComponent> BrushComponent;
};
