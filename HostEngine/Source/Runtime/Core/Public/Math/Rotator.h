/*
 * Holds an orientation as three separate angles in degrees and converts it to directions, Euler
 * vectors and quaternions. Arithmetic works on each angle alone and never wraps, so values may
 * pile up beyond a full turn; adding rotators is therefore not the same as composing rotations.
 * ClampAxis is the base of the wrapping: NormalizeAxis builds on it, and the tolerant comparisons
 * build on NormalizeAxis.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

/* A forward declaration is enough here, and Quat.h includes this header, so including it back
   would form a cycle. */
struct FQuat;

/** Orientation in degrees: Pitch about Y (nose up), Yaw about Z (turn right), Roll about X. */
struct FRotator
{
	double Pitch = 0.0;
	double Yaw = 0.0;
	double Roll = 0.0;

	static const FRotator ZeroRotator;

	constexpr FRotator() = default;
	constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
	explicit constexpr FRotator(double InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
	CORE_API explicit FRotator(const FQuat& Quat);

	constexpr FRotator operator+(const FRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
	constexpr FRotator operator-(const FRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
	constexpr FRotator operator*(double Scale) const { return {Pitch * Scale, Yaw * Scale, Roll * Scale}; }
	constexpr FRotator operator-() const { return {-Pitch, -Yaw, -Roll}; }
	FRotator& operator+=(const FRotator& R) { Pitch += R.Pitch; Yaw += R.Yaw; Roll += R.Roll; return *this; }
	FRotator& operator-=(const FRotator& R) { Pitch -= R.Pitch; Yaw -= R.Yaw; Roll -= R.Roll; return *this; }
	FRotator& operator*=(double Scale) { Pitch *= Scale; Yaw *= Scale; Roll *= Scale; return *this; }
	/* Compares the stored numbers, so a yaw of 0 and a yaw of 360 differ here although Equals
	   accepts them. */
	constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
	constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }

	/** Angle brought into [0, 360). */
	static double ClampAxis(double Angle)
	{
		/* fmod keeps the sign of its input: -450 becomes -90, and the next step lifts it to 270. */
		Angle = std::fmod(Angle, 360.0);
		if (Angle < 0.0) Angle += 360.0;
		/* A tiny negative angle plus 360 can round to exactly 360, which would break the half-open
		   range, so it becomes 0. */
		return Angle >= 360.0 ? 0.0 : Angle;
	}
	/** Angle brought into (-180, 180]. */
	static double NormalizeAxis(double Angle)
	{
		Angle = ClampAxis(Angle);
		/* 270 becomes -90, while 180 stays as it is. */
		return Angle > 180.0 ? Angle - 360.0 : Angle;
	}
	static CORE_API FRotator MakeFromEuler(const FVector& Euler);

	void Normalize()
	{
		Pitch = NormalizeAxis(Pitch);
		Yaw = NormalizeAxis(Yaw);
		Roll = NormalizeAxis(Roll);
	}
	FRotator GetNormalized() const
	{
		FRotator Rotator = *this;
		Rotator.Normalize();
		return Rotator;
	}
	FRotator GetDenormalized() const { return {ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)}; }
	FRotator Clamp() const { return GetDenormalized(); }
	/* Whole turns count as zero, so a yaw of 720 passes, but there is no tolerance for rounding. */
	bool IsZero() const { return ClampAxis(Pitch) == 0.0 && ClampAxis(Yaw) == 0.0 && ClampAxis(Roll) == 0.0; }
	bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(NormalizeAxis(Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw)) <= Tolerance
			&& FMath::Abs(NormalizeAxis(Roll)) <= Tolerance;
	}
	/** Same orientation per axis, whatever the winding. */
	bool Equals(const FRotator& R, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		/* The difference is wrapped, not the two angles, so values on either side of the seam
		   compare as close: 359 - 1 = 358 becomes -2. */
		return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance && FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance
			&& FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
	}
	bool ContainsNaN() const { return !std::isfinite(Pitch) || !std::isfinite(Yaw) || !std::isfinite(Roll); }

	/** Forward direction of this rotation (roll has no effect). */
	FVector Vector() const
	{
		/* Whole turns are removed before the conversion to radians, which keeps precision for
		   large angles. Pitch 0 with yaw 90 gives (0, 1, 0), apart from rounding. */
		const double P = FMath::DegreesToRadians(std::fmod(Pitch, 360.0));
		const double Y = FMath::DegreesToRadians(std::fmod(Yaw, 360.0));
		const double CP = std::cos(P);
		return {CP * std::cos(Y), CP * std::sin(Y), std::sin(P)};
	}
	CORE_API FQuat Quaternion() const;
	/** (Roll, Pitch, Yaw), as the engine's Euler vectors order them. */
	constexpr FVector Euler() const { return {Roll, Pitch, Yaw}; }
	CORE_API FVector RotateVector(const FVector& V) const;
	CORE_API FVector UnrotateVector(const FVector& V) const;
	CORE_API FRotator GetInverse() const;

	FString ToString() const { return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll); }
	/** Reads "P=.. Y=.. R=.." as written by ToString; false (and zero) when any is missing. */
	CORE_API bool InitFromString(const FString& InSourceString);
};

inline constexpr FRotator FRotator::ZeroRotator(0.0, 0.0, 0.0);

inline constexpr FRotator operator*(double Scale, const FRotator& R) { return R * Scale; }
