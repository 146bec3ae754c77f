/*
 * Combines a scale, a rotation and a translation, and carries points, directions and rotations
 * between local and parent space. Positions use all three parts, vectors leave out the
 * translation, and the NoScale variants leave out the scale. The inverse methods undo the steps in
 * reverse order and share SafeInverseScale, so an axis with no scale yields zero instead of
 * infinity. The rotation is used as given and is never normalized here, so callers must supply a
 * unit quaternion.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

/** Scale, then rotation, then translation; A * B applies A first, then B. */
struct FTransform
{
	static const FTransform Identity;

	FTransform() = default;
	explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
	explicit FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
	explicit FTransform(const FRotator& InRotation) : Rotation(InRotation.Quaternion()) {}
	FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
	{
	}
	FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
		: Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
	{
	}

	FVector GetLocation() const { return Translation; }
	FVector GetTranslation() const { return Translation; }
	FQuat GetRotation() const { return Rotation; }
	FRotator Rotator() const { return Rotation.Rotator(); }
	FVector GetScale3D() const { return Scale3D; }
	void SetLocation(const FVector& V) { Translation = V; }
	void SetTranslation(const FVector& V) { Translation = V; }
	void SetRotation(const FQuat& Q) { Rotation = Q; }
	void SetScale3D(const FVector& V) { Scale3D = V; }
	void AddToTranslation(const FVector& V) { Translation += V; }
	void SetIdentity() { *this = FTransform(); }

	/* Scaling has to come before rotating, because the scale belongs to the local axes. With scale
	   2, no rotation and translation (10, 0, 0), the point (1, 0, 0) goes to (12, 0, 0). */
	FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
	FVector TransformPositionNoScale(const FVector& V) const { return Rotation.RotateVector(V) + Translation; }
	FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
	FVector TransformVectorNoScale(const FVector& V) const { return Rotation.RotateVector(V); }
	FQuat TransformRotation(const FQuat& Q) const { return Rotation * Q; }
	/* Undoes translation, rotation and scale in that order, taking (12, 0, 0) back to (1, 0, 0) in
	   the example above. This also holds for non-uniform scale, provided no axis is near zero. */
	FVector InverseTransformPosition(const FVector& V) const { return Rotation.UnrotateVector(V - Translation) * SafeInverseScale(); }
	FVector InverseTransformPositionNoScale(const FVector& V) const { return Rotation.UnrotateVector(V - Translation); }
	FVector InverseTransformVector(const FVector& V) const { return Rotation.UnrotateVector(V) * SafeInverseScale(); }
	FQuat InverseTransformRotation(const FQuat& Q) const { return Rotation.Inverse() * Q; }
	FVector GetUnitAxis(int32 AxisIndex) const
	{
		/* Any index other than 0 or 1 selects Z. The axis comes from the rotation alone, so scale
		   does not affect its length. */
		return AxisIndex == 0 ? Rotation.GetAxisX() : (AxisIndex == 1 ? Rotation.GetAxisY() : Rotation.GetAxisZ());
	}

	/** Exact for uniform scale, as in the engine; non-uniform scale with rotation cannot be inverted into one transform. */
	FTransform Inverse() const
	{
		const FQuat InvRotation = Rotation.Inverse();
		const FVector InvScale = SafeInverseScale();
		/* The new translation must cancel the old one after the inverse rotation and scale have
		   been applied. Translation (10, 0, 0) with scale 2 inverts to translation (-5, 0, 0) with
		   scale 0.5, so 12 maps to 6 - 5 = 1. */
		return FTransform(InvRotation, InvRotation.RotateVector(-Translation) * InvScale, InvScale);
	}

	FTransform operator*(const FTransform& Other) const
	{
		FTransform Result;
		/* The operands are swapped because a quaternion product applies its right side first,
		   while this operator applies its left side first. */
		Result.Rotation = Other.Rotation * Rotation;
		Result.Scale3D = Scale3D * Other.Scale3D;
		/* This transform's origin is carried through Other like any other position. */
		Result.Translation = Other.Rotation.RotateVector(Other.Scale3D * Translation) + Other.Translation;
		return Result;
	}
	FTransform& operator*=(const FTransform& Other) { return *this = *this * Other; }

	bool Equals(const FTransform& Other, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		/* Rotations match by orientation, so transforms whose quaternions differ only in sign
		   still compare equal. */
		return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance)
			&& Scale3D.Equals(Other.Scale3D, Tolerance);
	}

	/** "X,Y,Z|Pitch,Yaw,Roll|SX,SY,SZ", the engine's layout. */
	FString ToString() const
	{
		const FRotator R = Rotator();
		return FString::Printf(TEXT("%f,%f,%f|%f,%f,%f|%f,%f,%f"), Translation.X, Translation.Y, Translation.Z, R.Pitch, R.Yaw,
			R.Roll, Scale3D.X, Scale3D.Y, Scale3D.Z);
	}

private:
	FVector SafeInverseScale() const
	{
		/* A near-zero scale has no usable reciprocal. Returning 0 collapses that axis, so the
		   coordinate lost along it is not recovered. */
		const auto Inv = [](double S) { return FMath::Abs(S) <= UE_SMALL_NUMBER ? 0.0 : 1.0 / S; };
		return {Inv(Scale3D.X), Inv(Scale3D.Y), Inv(Scale3D.Z)};
	}

	FQuat Rotation = FQuat::Identity;
	FVector Translation = FVector::ZeroVector;
	FVector Scale3D = FVector::OneVector;
};

inline const FTransform FTransform::Identity{};
