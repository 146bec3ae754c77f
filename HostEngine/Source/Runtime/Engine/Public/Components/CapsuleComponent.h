/*
 * Keeps an upright capsule's sizes unscaled, clamps them when set, and builds its collision shape
 * from the scaled values.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ShapeComponent.h"
#include "CapsuleComponent.generated.h"

/** An upright capsule: CapsuleHalfHeight from the origin to either tip, caps of CapsuleRadius. */
UCLASS(ClassGroup = "Collision", meta = (DisplayName = "Capsule Collision", BlueprintSpawnableComponent))
class ENGINE_API UCapsuleComponent : public UShapeComponent
{
	GENERATED_BODY()

public:
	/** The half height is at least the radius. */
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	void SetCapsuleSize(float InRadius, float InHalfHeight, bool bUpdateOverlaps = true)
	{
		/* The radius is clamped first because it is the floor for the half height: radius 50 with
		   half height 20 stores 50 and 50, a sphere. */
		CapsuleRadius = FMath::Max(0.f, InRadius);
		CapsuleHalfHeight = FMath::Max(CapsuleRadius, InHalfHeight);
		UpdateBounds();
	}
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	float GetScaledCapsuleRadius() const;
	UFUNCTION(BlueprintCallable, Category = "Components|Capsule")
	float GetScaledCapsuleHalfHeight() const;
	float GetUnscaledCapsuleRadius() const { return CapsuleRadius; }
	float GetUnscaledCapsuleHalfHeight() const { return CapsuleHalfHeight; }

	virtual FCollisionShape GetCollisionShape(float Inflation = 0.f) const override
	{
		/* Inflating both sizes by the same amount keeps the straight section's length: scaled
		   sizes 22 and 44 inflated by 2 become 24 and 46, still 22 apart. */
		return FCollisionShape::MakeCapsule(GetScaledCapsuleRadius() + Inflation, GetScaledCapsuleHalfHeight() + Inflation);
	}

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float CapsuleHalfHeight = 44.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Shape")
	float CapsuleRadius = 22.f;
};
