#pragma once

#include "CoreMinimal.h"

namespace ECollisionShape
{
	enum Type
	{
		Line,
		Box,
		Sphere,
		Capsule,
	};
}

/** A simple shape for sweeps and for what a component collides as: a line (no volume), box, sphere or capsule. */
struct ENGINE_API FCollisionShape
{
	ECollisionShape::Type ShapeType = ECollisionShape::Line;
	/** Box: half extents. Sphere: X is the radius. Capsule: X is the radius, Z the half height (caps included). */
	FVector Extent = FVector::ZeroVector;

	static FCollisionShape MakeBox(const FVector& BoxHalfExtent) { return FCollisionShape{ECollisionShape::Box, BoxHalfExtent}; }
	static FCollisionShape MakeSphere(const float SphereRadius) { return FCollisionShape{ECollisionShape::Sphere, FVector(SphereRadius, 0.0, 0.0)}; }
	static FCollisionShape MakeCapsule(const float CapsuleRadius, const float CapsuleHalfHeight)
	{
		return FCollisionShape{ECollisionShape::Capsule, FVector(CapsuleRadius, 0.0, FMath::Max(CapsuleHalfHeight, CapsuleRadius))};
	}

	bool IsLine() const { return ShapeType == ECollisionShape::Line; }
	bool IsBox() const { return ShapeType == ECollisionShape::Box; }
	bool IsSphere() const { return ShapeType == ECollisionShape::Sphere; }
	bool IsCapsule() const { return ShapeType == ECollisionShape::Capsule; }
	float GetSphereRadius() const { return static_cast<float>(Extent.X); }
	FVector GetBox() const { return Extent; }
	float GetCapsuleRadius() const { return static_cast<float>(Extent.X); }
	float GetCapsuleHalfHeight() const { return static_cast<float>(Extent.Z); }
};
