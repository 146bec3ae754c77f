#pragma once

#include "CoreMinimal.h"
#include "CollisionShape.h"

namespace HostEngine::Private
{
	/** Where a swept sphere (a point when its radius is 0) first touches a shape, in the shape's space. */
	struct FSweepContact
	{
		/** Fraction of the way from Start to End. */
		double Time = 1.0;
		/** Away from the shape, at the contact. */
		FVector Normal = FVector::UpVector;
		/** The point of contact on the shape's surface. */
		FVector ImpactPoint = FVector::ZeroVector;
		/** The sphere already touched the shape at Start. */
		bool bStartPenetrating = false;
	};

	/**
	 * Sweeps a sphere of Radius from Start to End against Shape, centred at the origin (a box is axis-aligned, a
	 * capsule upright along Z; a box of zero height is a plane). False when it does not touch it on the way.
	 */
	bool SweepSphereAgainstShape(const FCollisionShape& Shape, const FVector& Start, const FVector& End, double Radius, FSweepContact& OutContact);

	/**
	 * Whether two shapes share a point, each placed by a frame of rotation and location only (their scale is in
	 * the shapes already). Lines have no volume and overlap nothing; touching counts.
	 */
	bool ShapesOverlap(const FCollisionShape& A, const FTransform& FrameA, const FCollisionShape& B, const FTransform& FrameB);
}
