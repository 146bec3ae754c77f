/*
 * Represents 3D rotations as quaternions, and composes, inverts, compares and applies them to
 * vectors. The rotation methods assume unit length: RotateVector does the actual turning, and
 * UnrotateVector and the axis getters go through it. Sums, differences and scaling can leave unit
 * length, so such results need Normalize before they are used as rotations. Conversions to and
 * from degrees pass through FRotator, whose header is included here and knows FQuat only by
 * forward declaration.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/Rotator.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

/** Unit quaternion rotation; A * B applies B first, then A. */
struct FQuat
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;
	double W = 1.0;

	static const FQuat Identity;

	constexpr FQuat() = default;
	constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	/** Rotation of AngleRad radians about Axis, which must be a unit vector. */
	FQuat(const FVector& Axis, double AngleRad)
	{
		// A quaternion stores the sine and cosine of half the angle. A quarter turn about Z gives
		// Z = W = 0.7071 and X = Y = 0.
		const double HalfAngle = 0.5 * AngleRad;
		const double S = std::sin(HalfAngle);
		X = S * Axis.X;
		Y = S * Axis.Y;
		Z = S * Axis.Z;
		W = std::cos(HalfAngle);
	}
	explicit FQuat(const FRotator& R) { *this = R.Quaternion(); }

	constexpr FQuat operator*(const FQuat& Q) const
	{
		return {
			W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y,
			W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
			W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W,
			W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z,
		};
	}
	FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
	FVector operator*(const FVector& V) const { return RotateVector(V); }
	constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
	constexpr FQuat operator-(const FQuat& Q) const { return {X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W}; }
	constexpr FQuat operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale, W * Scale}; }
	constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
	constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }
	/** Dot product. */
	constexpr double operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }

	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
	double Size() const { return std::sqrt(SizeSquared()); }
	// The tolerance applies to the squared length, so lengths from about 0.995 to 1.005 pass.
	bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < 0.01; }
	void Normalize(double Tolerance = UE_SMALL_NUMBER)
	{
		// Tolerance is compared with the squared length. A quaternion too short to have a
		// direction becomes Identity, which avoids dividing by zero; a NaN component fails the
		// comparison and ends there too.
		const double SquareSum = SizeSquared();
		*this = SquareSum >= Tolerance ? *this * (1.0 / std::sqrt(SquareSum)) : Identity;
	}
	FQuat GetNormalized(double Tolerance = UE_SMALL_NUMBER) const
	{
		FQuat Result = *this;
		Result.Normalize(Tolerance);
		return Result;
	}
	// Negating the vector part gives the inverse only for a unit quaternion, since nothing is
	// divided by the squared length.
	constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }
	bool IsIdentity(double Tolerance = UE_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }
	/** Same rotation within Tolerance per component; Q and -Q are the same rotation. */
	bool Equals(const FQuat& Q, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		const auto Near = [Tolerance](const FQuat& A, const FQuat& B)
		{
			return FMath::Abs(A.X - B.X) <= Tolerance && FMath::Abs(A.Y - B.Y) <= Tolerance && FMath::Abs(A.Z - B.Z) <= Tolerance
				&& FMath::Abs(A.W - B.W) <= Tolerance;
		};
		return Near(*this, Q) || Near(*this, Q * -1.0);
	}

	FVector RotateVector(const FVector& V) const
	{
		// v' = v + 2w(q x v) + 2q x (q x v), the expanded form of q v q*.
		const FVector Q(X, Y, Z);
		// For a quarter turn about Z and V = (1, 0, 0), T is (0, 1.4142, 0). Then T * W adds (0,
		// 1, 0) and Q ^ T adds (-1, 0, 0), leaving (0, 1, 0).
		const FVector T = (Q ^ V) * 2.0;
		return V + T * W + (Q ^ T);
	}
	FVector UnrotateVector(const FVector& V) const { return Inverse().RotateVector(V); }
	FVector GetAxisX() const { return RotateVector(FVector::XAxisVector); }
	FVector GetAxisY() const { return RotateVector(FVector::YAxisVector); }
	FVector GetAxisZ() const { return RotateVector(FVector::ZAxisVector); }
	FVector GetForwardVector() const { return GetAxisX(); }
	FVector GetRightVector() const { return GetAxisY(); }
	FVector GetUpVector() const { return GetAxisZ(); }
	FVector Vector() const { return GetAxisX(); }
	// The clamp keeps acos defined when rounding pushes W just past 1. The result lies in [0, 2
	// pi], and a negative W gives an angle above pi.
	double GetAngle() const { return 2.0 * std::acos(FMath::Clamp(W, -1.0, 1.0)); }
	FVector GetRotationAxis() const
	{
		// This is the sine of the half angle, recovered from W. Near zero there is hardly any
		// rotation and the axis is undefined, so X is returned instead of dividing by S.
		const double S = std::sqrt(FMath::Max(1.0 - W * W, 0.0));
		return S >= 0.0001 ? FVector(X / S, Y / S, Z / S) : FVector::XAxisVector;
	}
	void ToAxisAndAngle(FVector& Axis, double& Angle) const
	{
		Angle = GetAngle();
		Axis = GetRotationAxis();
	}
	double AngularDistance(const FQuat& Q) const
	{
		// Squaring the dot product removes its sign, so Q and -Q are at distance zero. A dot
		// product of 0.7071 gives acos(0), a quarter turn.
		const double InnerProd = *this | Q;
		return std::acos(FMath::Clamp(2.0 * InnerProd * InnerProd - 1.0, -1.0, 1.0));
	}

	CORE_API FRotator Rotator() const;
	FVector Euler() const { return Rotator().Euler(); }
	static FQuat MakeFromEuler(const FVector& Euler) { return FRotator::MakeFromEuler(Euler).Quaternion(); }
	static FQuat MakeFromRotator(const FRotator& R) { return R.Quaternion(); }
	/** Shortest-path spherical interpolation, normalized. */
	static CORE_API FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, double Slerp);

	FString ToString() const { return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W); }
	// Infinities are reported as well as NaN.
	bool ContainsNaN() const { return !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z) || !std::isfinite(W); }
};

inline constexpr FQuat FQuat::Identity(0.0, 0.0, 0.0, 1.0);
