/*
 * Keeps a box's half extents unscaled and applies the component's world scale whenever a collision
 * shape is asked for.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "BoxComponent.generated.h"

/** A box of half extents BoxExtent around the component's origin. */
UCLASS(ClassGroup = "Collision", meta = (DisplayName = "Box Collision", BlueprintSpawnableComponent))
class ENGINE_API UBoxComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Components|Box")
	void SetBoxExtent(FVector InBoxExtent, bool bUpdateOverlaps = true)
	{
		BoxExtent = InBoxExtent;
		/* Must follow the store, because the overlap index places the component by its current
		   shape. */
		UpdateBounds();
	}
	/* The absolute scale keeps a mirrored box's extents positive: 32 at scale -2 gives 64. */
	UFUNCTION(BlueprintCallable, Category = "Components|Box")
	FVector GetScaledBoxExtent() const { return BoxExtent * GetComponentTransform().GetScale3D().GetAbs(); }
	UFUNCTION(BlueprintCallable, Category = "Components|Box")
	FVector GetUnscaledBoxExtent() const { return BoxExtent; }

	/* Inflation is added after scaling, so scale doesn't multiply it. */
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const override { return FCollisionShape::MakeBox(GetScaledBoxExtent() + Inflation); }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	FVector BoxExtent = FVector(32.0, 32.0, 32.0);
};
