/*
 * Keeps one unscaled radius and builds the collision sphere from it on each query, so the stored
 * value stays independent of the component's scale.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "SphereComponent.generated.h"

/** A sphere of radius SphereRadius around the component's origin; scaled by the smallest axis of its scale. */
UCLASS(ClassGroup = "Collision", meta = (DisplayName = "Sphere Collision", BlueprintSpawnableComponent))
class ENGINE_API USphereComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Components|Sphere")
	void SetSphereRadius(float InSphereRadius, bool bUpdateOverlaps = true)
	{
		SphereRadius = InSphereRadius;
		/* Comes after the store so that bounds worked out from the radius see the new value. */
		UpdateBounds();
	}
	UFUNCTION(BlueprintCallable, Category = "Components|Sphere")
	float GetScaledSphereRadius() const;
	UFUNCTION(BlueprintCallable, Category = "Components|Sphere")
	float GetUnscaledSphereRadius() const { return SphereRadius; }

	/* Inflation is added after scaling: a scaled radius of 64 with Inflation 5 gives 69. */
	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const override { return FCollisionShape::MakeSphere(GetScaledSphereRadius() + Inflation); }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float SphereRadius = 32.f;
};
