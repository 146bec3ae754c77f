/*
 * Supplies the 3D vector value type, with nearly all of its arithmetic inline. The dot and cross
 * formulas live in operators | and ^, and the named static and member forms forward to them, so an
 * edit to an operator reaches both. Full 3D lengths, distances and normalizing rest on
 * SizeSquared, while the 2D forms leave Z out. Equality is exact and GetTypeHash is kept
 * consistent with it; Equals and IsNearlyZero are the tolerant tests.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

// A forward declaration is enough here, since FRotator is only named as a return type of functions
// without a body.
struct FRotator;

/** 3D vector of doubles; X forward, Y right, Z up, in centimetres. */
struct FVector
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;

	// Declared const here and defined constexpr below the struct, because FVector is still
	// incomplete at this point and can't be a constexpr member of itself.
	static const FVector ZeroVector;
	static const FVector OneVector;
	static const FVector UpVector;
	static const FVector DownVector;
	static const FVector ForwardVector;
	static const FVector BackwardVector;
	static const FVector RightVector;
	static const FVector LeftVector;
	static const FVector XAxisVector;
	static const FVector YAxisVector;
	static const FVector ZAxisVector;

	constexpr FVector() = default;
	constexpr FVector(double InX, double InY, double InZ) : X(InX), Y(InY), Z(InZ) {}
	// Explicit, so a lone number never turns into a vector silently: V == 1.0 doesn't compile.
	explicit constexpr FVector(double InF) : X(InF), Y(InF), Z(InF) {}
	explicit constexpr FVector(const FVector2D& V, double InZ) : X(V.X), Y(V.Y), Z(InZ) {}

	constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
	constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
	// Component by component, neither dot nor cross: (1,2,3) * (4,5,6) is (4,10,18).
	constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
	// Divisors aren't checked: a zero component gives infinity, or NaN for 0/0, which ContainsNaN
	// reports.
	constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
	constexpr FVector operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
	constexpr FVector operator/(double Scale) const { return {X / Scale, Y / Scale, Z / Scale}; }
	constexpr FVector operator+(double Bias) const { return {X + Bias, Y + Bias, Z + Bias}; }
	constexpr FVector operator-(double Bias) const { return {X - Bias, Y - Bias, Z - Bias}; }
	constexpr FVector operator-() const { return {-X, -Y, -Z}; }
	/** Dot product. */
	constexpr double operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
	/** Cross product. */
	constexpr FVector operator^(const FVector& V) const
	{
		// Order matters, as swapping the operands negates the result. Forward (1,0,0) ^ right
		// (0,1,0) gives up (0,0,1).
		return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
	}
	// Exact comparison: -0 equals +0, and a vector holding NaN doesn't even equal itself. Use
	// Equals for computed values.
	constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
	constexpr bool operator!=(const FVector& V) const { return !(*this == V); }
	FVector& operator+=(const FVector& V) { X += V.X; Y += V.Y; Z += V.Z; return *this; }
	FVector& operator-=(const FVector& V) { X -= V.X; Y -= V.Y; Z -= V.Z; return *this; }
	FVector& operator*=(const FVector& V) { X *= V.X; Y *= V.Y; Z *= V.Z; return *this; }
	FVector& operator/=(const FVector& V) { X /= V.X; Y /= V.Y; Z /= V.Z; return *this; }
	FVector& operator*=(double Scale) { X *= Scale; Y *= Scale; Z *= Scale; return *this; }
	// Scale is a copy, so V /= V.X divides Y and Z by the old X: (2,4,6) becomes (1,2,3).
	FVector& operator/=(double Scale) { X /= Scale; Y /= Scale; Z /= Scale; return *this; }
	// An index other than 0 or 1 selects Z, so callers must keep it within 0 to 2.
	double& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
	double operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }

	// The named forms also avoid a precedence trap: | and ^ bind looser than + and comparisons, so
	// A | B + C means A | (B + C).
	static constexpr double DotProduct(const FVector& A, const FVector& B) { return A | B; }
	static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
	static double Dist(const FVector& A, const FVector& B) { return (B - A).Size(); }
	static double Distance(const FVector& A, const FVector& B) { return Dist(A, B); }
	// Saves the square root when only comparing; the limit must then be squared too, so a radius
	// of 5 is tested against 25.
	static constexpr double DistSquared(const FVector& A, const FVector& B) { return (B - A).SizeSquared(); }
	static double Dist2D(const FVector& A, const FVector& B) { return (B - A).Size2D(); }
	// Picks each component separately, so the result may equal neither input: (1,5,2) and (3,4,2)
	// give (3,5,2).
	static constexpr FVector Max(const FVector& A, const FVector& B) { return {FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y), FMath::Max(A.Z, B.Z)}; }
	static constexpr FVector Min(const FVector& A, const FVector& B) { return {FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y), FMath::Min(A.Z, B.Z)}; }

	constexpr double Dot(const FVector& V) const { return *this | V; }
	constexpr FVector Cross(const FVector& V) const { return *this ^ V; }
	constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z; }
	double Size() const { return std::sqrt(SizeSquared()); }
	double Length() const { return Size(); }
	constexpr double SizeSquared2D() const { return X * X + Y * Y; }
	double Size2D() const { return std::sqrt(SizeSquared2D()); }
	constexpr double GetMax() const { return FMath::Max3(X, Y, Z); }
	constexpr double GetMin() const { return FMath::Min3(X, Y, Z); }
	// Largest magnitude with the sign dropped: (-7,2,3) gives 7, where GetMax gives 3.
	constexpr double GetAbsMax() const { return FMath::Max3(FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)); }
	constexpr FVector GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y), FMath::Abs(Z)}; }
	constexpr FVector ComponentMax(const FVector& V) const { return Max(*this, V); }
	constexpr FVector ComponentMin(const FVector& V) const { return Min(*this, V); }

	/** Unit vector in this direction, or zero when the vector is too short to have one. */
	FVector GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
	{
		const double SquareSum = SizeSquared();
		// An exactly unit vector comes back untouched, without a square root or rounding, and
		// before Tolerance is looked at.
		if (SquareSum == 1.0)
		{
			return *this;
		}
		// Tolerance is held against the squared length: 0.01 rejects vectors shorter than 0.1.
		if (SquareSum < Tolerance)
		{
			return ZeroVector;
		}
		// For (3,0,4) the squared length is 25, so each component is scaled by 0.2, giving
		// (0.6,0,0.8).
		return *this * (1.0 / std::sqrt(SquareSum));
	}
	FVector GetSafeNormal2D(double Tolerance = UE_SMALL_NUMBER) const
	{
		// Z is dropped before the length test, so a vertical vector such as (0,0,5) yields zero.
		return FVector(X, Y, 0.0).GetSafeNormal(Tolerance);
	}
	// Requires a non-zero length: for the zero vector this multiplies 0 by infinity and yields
	// NaN.
	FVector GetUnsafeNormal() const { return *this * (1.0 / Size()); }
	/** Normalizes in place; false (vector unchanged) when too short. */
	bool Normalize(double Tolerance = UE_SMALL_NUMBER)
	{
		const double SquareSum = SizeSquared();
		// A squared length equal to Tolerance counts as too short here, whereas GetSafeNormal
		// still scales it.
		if (SquareSum > Tolerance)
		{
			*this *= 1.0 / std::sqrt(SquareSum);
			return true;
		}
		return false;
	}
	FVector GetClampedToMaxSize(double MaxSize) const
	{
		// Catches negative limits as well, which would turn positive once squared below.
		if (MaxSize < UE_KINDA_SMALL_NUMBER) return ZeroVector;
		const double SquareSum = SizeSquared();
		if (SquareSum > MaxSize * MaxSize)
		{
			// Keeps the direction and shortens the length to MaxSize: (3,4,0) with a limit of 2.5
			// is scaled by 0.5 to (1.5,2,0).
			return *this * (MaxSize / std::sqrt(SquareSum));
		}
		return *this;
	}
	constexpr bool IsZero() const { return X == 0.0 && Y == 0.0 && Z == 0.0; }
	bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		// Tests each component by itself, so the length may exceed Tolerance somewhat, up to about
		// 1.73 times.
		return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
	}
	// The margin applies to the squared length, so lengths from about 0.995 to 1.005 pass.
	bool IsNormalized() const { return FMath::Abs(1.0 - SizeSquared()) < 0.01; }
	bool Equals(const FVector& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
	}
	// True for infinities as well as NaN, since isfinite rejects both.
	bool ContainsNaN() const { return !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z); }
	/** Rotated about Axis (a unit vector) by AngleDeg degrees. */
	CORE_API FVector RotateAngleAxis(double AngleDeg, const FVector& Axis) const;
	/** Rotation whose forward vector points along this vector, with no roll. */
	CORE_API FRotator Rotation() const;
	CORE_API FRotator ToOrientationRotator() const;

	// Three decimals are kept, so reading the text back loses finer detail: 0.0004 is written as
	// 0.000.
	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z); }
	/** Reads "X=.. Y=.. Z=.." as written by ToString; false (and zero) when any is missing. */
	CORE_API bool InitFromString(const FString& InSourceString);
};

// Inline lets every source file that includes this header share one definition of each constant.
inline constexpr FVector FVector::ZeroVector(0.0, 0.0, 0.0);
inline constexpr FVector FVector::OneVector(1.0, 1.0, 1.0);
inline constexpr FVector FVector::UpVector(0.0, 0.0, 1.0);
inline constexpr FVector FVector::DownVector(0.0, 0.0, -1.0);
inline constexpr FVector FVector::ForwardVector(1.0, 0.0, 0.0);
inline constexpr FVector FVector::BackwardVector(-1.0, 0.0, 0.0);
inline constexpr FVector FVector::RightVector(0.0, 1.0, 0.0);
inline constexpr FVector FVector::LeftVector(0.0, -1.0, 0.0);
inline constexpr FVector FVector::XAxisVector(1.0, 0.0, 0.0);
inline constexpr FVector FVector::YAxisVector(0.0, 1.0, 0.0);
inline constexpr FVector FVector::ZAxisVector(0.0, 0.0, 1.0);

inline constexpr FVector operator*(double Scale, const FVector& V) { return V * Scale; }

// Hashes the components in order for use as a key; vectors that compare equal with == get equal
// hashes.
inline uint32 GetTypeHash(const FVector& V)
{
	uint32 Hash = 2166136261u;
	for (double Component : {V.X, V.Y, V.Z})
	{
		Component = Component == 0.0 ? 0.0 : Component; // -0 equals +0, so it must hash alike
		uint64 Bits = 0;
		static_assert(sizeof(Bits) == sizeof(Component));
		// Copies the bytes because reading a double through an integer pointer is undefined
		// behaviour.
		__builtin_memcpy(&Bits, &Component, sizeof(Bits));
		// Folds the high half into the low one before narrowing. The low 32 bits of doubles such
		// as 1.0 and 2.0 are all zero, so without the fold these would hash alike. The unsigned
		// product simply wraps.
		Hash = (Hash ^ uint32(Bits ^ (Bits >> 32))) * 16777619u;
	}
	return Hash;
}
