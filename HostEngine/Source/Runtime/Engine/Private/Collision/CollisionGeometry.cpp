/*
 * Answers two questions about simple shapes: when a moving sphere first touches one, and whether
 * two of them overlap. A sweep becomes a ray by growing the shape by the sphere's radius, after a
 * distance test has dealt with a start that already touches. The ray helpers give a time from 0 to
 * 1 along the movement, or NoHit. ShapesOverlap uses the same sweep for round shapes, and
 * separating axes for two boxes.
 */
#include "CollisionGeometry.h"

#include <cmath>
#include <limits>

namespace HostEngine::Private
{
	namespace
	{
		constexpr double Epsilon = 1e-9;
		// Infinity compares greater than any real time, so a search for the earliest hit can start
		// from it.
		constexpr double NoHit = std::numeric_limits<double>::infinity();

		FVector ClosestPointOnSegment(const FVector& Point, const FVector& A, const FVector& B)
		{
			const FVector AB = B - A;
			const double Length = AB.SizeSquared();
			// A segment without length would divide by zero below; a capsule as short as its
			// radius allows has one.
			if (Length < Epsilon)
			{
				return A;
			}
			const double T = FMath::Clamp(((Point - A) | AB) / Length, 0.0, 1.0);
			return A + AB * T;
		}

		/** First time in [0, 1] at which O + t D enters the sphere; NoHit when it does not. */
		double RaySphere(const FVector& O, const FVector& D, const FVector& Centre, double Radius)
		{
			const FVector M = O - Centre;
			const double A = D | D;
			const double B = M | D;
			const double C = (M | M) - Radius * Radius;
			if (A < Epsilon)
			{
				return NoHit;
			}
			// Solves A t^2 + 2 B t + C = 0. From x = -10 with D = 20 along X and radius 2: A =
			// 400, B = -200, C = 96, the root is 40 and T = (200 - 40) / 400 = 0.4, which is x =
			// -2.
			const double Discriminant = B * B - A * C;
			if (Discriminant < 0.0)
			{
				return NoHit;
			}
			// The smaller root is the entry. A start inside the sphere makes it negative and so a
			// miss, which is why SweepSphereAgainstShape tests the start first.
			const double T = (-B - std::sqrt(Discriminant)) / A;
			return T >= 0.0 && T <= 1.0 ? T : NoHit;
		}

		/** First time at which O + t D enters the capsule around segment P-Q; NoHit when it does not. */
		double RayCapsule(const FVector& O, const FVector& D, const FVector& P, const FVector& Q, double Radius, FVector& OutNormal)
		{
			double Best = NoHit;
			const FVector Axis = Q - P;
			// This is the squared length. The cylinder's equation is multiplied through by it,
			// which saves normalising the axis.
			const double AxisLength = Axis | Axis;
			if (AxisLength > Epsilon)
			{
				const FVector PO = O - P;
				const double AxisDotPO = Axis | PO;
				const double AxisDotD = Axis | D;
				const double A = AxisLength * (D | D) - AxisDotD * AxisDotD;
				const double B = AxisLength * (PO | D) - AxisDotPO * AxisDotD;
				const double C = AxisLength * (PO | PO) - AxisDotPO * AxisDotPO - Radius * Radius * AxisLength;
				const double Discriminant = B * B - A * C;
				// A is close to 0 when the ray runs along the axis; then only the end spheres can
				// be entered.
				if (A > Epsilon && Discriminant >= 0.0)
				{
					const double T = (-B - std::sqrt(Discriminant)) / A;
					// Along is scaled by the squared length as well: 0 is at P and AxisLength at
					// Q. Outside that range the hit is on the endless cylinder, not on the
					// capsule.
					const double Along = AxisDotPO + T * AxisDotD;
					if (T >= 0.0 && T <= 1.0 && Along >= 0.0 && Along <= AxisLength)
					{
						Best = T;
						const FVector Point = O + D * T;
						OutNormal = (Point - (P + Axis * (Along / AxisLength))).GetSafeNormal();
					}
				}
			}
			// The end spheres also cover P and Q being the same point. The earliest hit wins and
			// brings its own normal.
			for (const FVector& Centre : {P, Q})
			{
				const double T = RaySphere(O, D, Centre, Radius);
				if (T < Best)
				{
					Best = T;
					OutNormal = ((O + D * T) - Centre).GetSafeNormal();
				}
			}
			return Best;
		}

		/** First time at which O + t D enters the box of half extents E; NoHit when it does not. */
		double RayBox(const FVector& O, const FVector& D, const FVector& E, FVector& OutNormal)
		{
			// The ray is inside the box while it is between all three pairs of faces: from the
			// latest Enter to the earliest Exit.
			double Enter = -NoHit;
			double Exit = NoHit;
			int32 EnterAxis = INDEX_NONE;
			double EnterSign = 0.0;
			for (int32 Axis = 0; Axis < 3; ++Axis)
			{
				if (FMath::Abs(D[Axis]) < Epsilon)
				{
					// Without movement on this axis the ray never crosses its faces, so it is
					// either outside them for good or the axis sets no limit.
					if (FMath::Abs(O[Axis]) > E[Axis])
					{
						return NoHit;
					}
					continue;
				}
				// Moving along +axis the ray enters through the -axis face, and the other way round.
				const double Sign = D[Axis] > 0.0 ? -1.0 : 1.0;
				// With E = 1, O = -5 and D = 10, Near is (-1 + 5) / 10 = 0.4 and Far is (1 + 5) /
				// 10 = 0.6.
				const double Near = (Sign * E[Axis] - O[Axis]) / D[Axis];
				const double Far = (-Sign * E[Axis] - O[Axis]) / D[Axis];
				if (Near > Enter)
				{
					Enter = Near;
					EnterAxis = Axis;
					EnterSign = Sign;
				}
				Exit = FMath::Min(Exit, Far);
				if (Enter > Exit)
				{
					return NoHit;
				}
			}
			// No axis was entered when nothing moves. A negative Enter means the start is inside
			// the box or already past it.
			if (EnterAxis == INDEX_NONE || Enter < 0.0 || Enter > 1.0)
			{
				return NoHit;
			}
			OutNormal = FVector::ZeroVector;
			OutNormal[EnterAxis] = EnterSign;
			return Enter;
		}

		/** How far the point is from the shape (0 inside). */
		double DistanceToShape(const FCollisionShape& Shape, const FVector& Point)
		{
			switch (Shape.ShapeType)
			{
			case ECollisionShape::Sphere:
				return FMath::Max(0.0, Point.Size() - Shape.Extent.X);
			case ECollisionShape::Capsule:
			{
				// Extent.Z includes the round caps, so the core segment ends one radius short of
				// it.
				const double Half = Shape.Extent.Z - Shape.Extent.X;
				const FVector Closest = ClosestPointOnSegment(Point, FVector(0.0, 0.0, -Half), FVector(0.0, 0.0, Half));
				return FMath::Max(0.0, (Point - Closest).Size() - Shape.Extent.X);
			}
			case ECollisionShape::Box:
			{
				// Only the axes on which the point lies beyond a face count, which gives the
				// distance to the nearest face, edge or corner.
				const FVector Outside = FVector::Max(Point.GetAbs() - Shape.Extent, FVector::ZeroVector);
				return Outside.Size();
			}
			default:
				return NoHit;
			}
		}
	}

	bool SweepSphereAgainstShape(const FCollisionShape& Shape, const FVector& Start, const FVector& End, double Radius, FSweepContact& OutContact)
	{
		if (Shape.IsLine())
		{
			return false;
		}
		const FVector D = End - Start;
		if (DistanceToShape(Shape, Start) <= Radius)
		{
			OutContact.Time = 0.0;
			OutContact.bStartPenetrating = true;
			// There is no entry surface to take a normal from, so it points back against the
			// movement, or up when there is none.
			OutContact.Normal = D.SizeSquared() > Epsilon ? -D.GetSafeNormal() : FVector::UpVector;
			OutContact.ImpactPoint = Start;
			return true;
		}

		double Time = NoHit;
		FVector Normal = FVector::UpVector;
		switch (Shape.ShapeType)
		{
		case ECollisionShape::Sphere:
			Time = RaySphere(Start, D, FVector::ZeroVector, Shape.Extent.X + Radius);
			if (Time != NoHit)
			{
				Normal = (Start + D * Time).GetSafeNormal();
			}
			break;
		case ECollisionShape::Capsule:
		{
			const double Half = Shape.Extent.Z - Shape.Extent.X;
			Time = RayCapsule(Start, D, FVector(0.0, 0.0, -Half), FVector(0.0, 0.0, Half), Shape.Extent.X + Radius, Normal);
			break;
		}
		case ECollisionShape::Box:
		{
			const FVector E = Shape.Extent;
			// The grown box has square edges where the true outline is rounded, so its hit is
			// exact only over a face.
			Time = RayBox(Start, D, E + Radius, Normal);
			if (Time != NoHit && Radius > 0.0)
			{
				// The rounded box of a swept sphere: past a face's rim the contact is with an edge (or a corner).
				const FVector Point = Start + D * Time;
				int32 AxesOutside = 0;
				for (int32 Axis = 0; Axis < 3; ++Axis)
				{
					// With E = 1 and Radius = 0.5, entering at (-1.5, 0.5, 0) is outside on X only
					// and the face hit stands. At (-1.5, 1.2, 0) both X and Y are outside, and the
					// edge is still about 0.54 away.
					AxesOutside += FMath::Abs(Point[Axis]) > E[Axis] + 1e-6 ? 1 : 0;
				}
				if (AxesOutside >= 2)
				{
					// The face hit is dropped rather than kept as a fallback: the sphere may pass
					// the rounded edge without touching it.
					Time = NoHit;
					for (int32 Axis = 0; Axis < 3; ++Axis)
					{
						// U and V are the two other axes. Their four sign pairs give the edges
						// parallel to Axis, twelve in all, and the capsules' end spheres cover the
						// corners.
						const int32 U = (Axis + 1) % 3;
						const int32 V = (Axis + 2) % 3;
						for (const double SignU : {-1.0, 1.0})
						{
							for (const double SignV : {-1.0, 1.0})
							{
								FVector P = FVector::ZeroVector;
								P[U] = SignU * E[U];
								P[V] = SignV * E[V];
								FVector Q = P;
								P[Axis] = -E[Axis];
								Q[Axis] = E[Axis];
								FVector EdgeNormal;
								const double EdgeTime = RayCapsule(Start, D, P, Q, Radius, EdgeNormal);
								if (EdgeTime < Time)
								{
									Time = EdgeTime;
									Normal = EdgeNormal;
								}
							}
						}
					}
				}
			}
			break;
		}
		default:
			break;
		}
		if (Time == NoHit)
		{
			// OutContact is left untouched on a miss.
			return false;
		}
		OutContact.Time = Time;
		OutContact.Normal = Normal;
		// The sphere's centre is at Start + D * Time; the surface is one radius back along the
		// normal.
		OutContact.ImpactPoint = Start + D * Time - Normal * Radius;
		OutContact.bStartPenetrating = false;
		return true;
	}

	namespace
	{
		bool IsRound(const FCollisionShape& Shape)
		{
			return Shape.IsSphere() || Shape.IsCapsule();
		}

		/** Separating axes of two oriented boxes: their faces' normals and the crossings of their edges. */
		bool BoxesOverlap(const FVector& ExtentA, const FTransform& FrameA, const FVector& ExtentB, const FTransform& FrameB)
		{
			const FQuat RotationA = FrameA.GetRotation();
			const FQuat RotationB = FrameB.GetRotation();
			const FVector AxesA[3] = {RotationA.GetAxisX(), RotationA.GetAxisY(), RotationA.GetAxisZ()};
			const FVector AxesB[3] = {RotationB.GetAxisX(), RotationB.GetAxisY(), RotationB.GetAxisZ()};
			const FVector Between = FrameB.GetLocation() - FrameA.GetLocation();
			const auto Separates = [&](const FVector& Axis)
			{
				if (Axis.SizeSquared() < Epsilon)
				{
					return false;   // parallel edges: their faces' axes decide
				}
				double Reach = 0.0;
				for (int32 Index = 0; Index < 3; ++Index)
				{
					// Reach is the sum of both boxes' half widths along Axis. Two boxes of extent
					// 1 reach 2 along X: centres 1.9 apart overlap there, centres 2.5 apart are
					// separated.
					Reach += ExtentA[Index] * FMath::Abs(AxesA[Index] | Axis) + ExtentB[Index] * FMath::Abs(AxesB[Index] | Axis);
				}
				return FMath::Abs(Between | Axis) > Reach + 1e-6;
			};
			for (int32 Index = 0; Index < 3; ++Index)
			{
				if (Separates(AxesA[Index]) || Separates(AxesB[Index]))
				{
					return false;
				}
			}
			for (const FVector& EdgeA : AxesA)
			{
				for (const FVector& EdgeB : AxesB)
				{
					// The cross product needs no normalising, as its length scales the distance
					// and the reach alike.
					if (Separates(EdgeA ^ EdgeB))
					{
						return false;
					}
				}
			}
			return true;
		}
	}

	bool ShapesOverlap(const FCollisionShape& A, const FTransform& FrameA, const FCollisionShape& B, const FTransform& FrameB)
	{
		if (A.IsLine() || B.IsLine())
		{
			return false;
		}
		if (!IsRound(A) && !IsRound(B))
		{
			return BoxesOverlap(A.Extent, FrameA, B.Extent, FrameB);
		}
		// A sphere or capsule is a sphere swept along its core segment: it overlaps what that sweep touches.
		const bool bARound = IsRound(A);
		// When both shapes are round, A is the one that is swept.
		const FCollisionShape& Round = bARound ? A : B;
		const FTransform& RoundFrame = bARound ? FrameA : FrameB;
		const FCollisionShape& Other = bARound ? B : A;
		const FTransform& OtherFrame = bARound ? FrameB : FrameA;
		const double Radius = Round.Extent.X;
		// A sphere has both ends in one place. The sweep then has no movement, and the start test
		// alone decides.
		const double Half = Round.IsCapsule() ? Round.Extent.Z - Round.Extent.X : 0.0;
		const FVector Bottom = OtherFrame.InverseTransformPositionNoScale(RoundFrame.TransformPositionNoScale(FVector(0.0, 0.0, -Half)));
		const FVector Top = OtherFrame.InverseTransformPositionNoScale(RoundFrame.TransformPositionNoScale(FVector(0.0, 0.0, Half)));
		FSweepContact Contact;
		return SweepSphereAgainstShape(Other, Bottom, Top, Radius, Contact);
	}
}
