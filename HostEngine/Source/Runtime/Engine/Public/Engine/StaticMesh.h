#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "StaticMesh.generated.h"

/** A mesh asset; the headless engine keeps no geometry, only the box it collides as. */
UCLASS(BlueprintType)
class ENGINE_API UStaticMesh : public UObject
{
	GENERATED_BODY()

public:
	/** Half extents of the mesh's simple collision box around its origin; zero for a mesh that does not collide. */
	UPROPERTY(EditAnywhere, Category = "Collision")
	FVector CollisionBoxExtent = FVector::ZeroVector;
};
