/*
 * Supplies the 2D counterpart of FVector, again as a plain value type with inline arithmetic.
 * Operators | and ^ hold the dot and cross formulas that the named forms call, and Size, Distance
 * and GetSafeNormal build on SizeSquared. Integer points convert in implicitly and go back out
 * through IntPoint, which rounds. Normalizing differs from FVector in how it treats short vectors,
 * so code can't be moved between the two types unchecked.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/IntPoint.h"
#include "Math/UnrealMathUtility.h"

/** 2D vector of doubles, used for screen positions, sizes and ranges. */
struct FVector2D
{
	double X = 0.0;
	double Y = 0.0;

	static const FVector2D ZeroVector;
	static const FVector2D UnitVector;
	static const FVector2D Unit45Deg;

	constexpr FVector2D() = default;
	constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
	/* Explicit, so a single number isn't taken for a vector by accident; both axes get the same
	   value. */
	explicit constexpr FVector2D(double InF) : X(InF), Y(InF) {}
	/* Implicit on purpose of use: an FIntPoint can be passed wherever an FVector2D is expected,
	   and int32 coordinates fit a double exactly. */
	constexpr FVector2D(const FIntPoint& Point) : X(Point.X), Y(Point.Y) {}

	constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
	constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
	constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
	/* Divides axis by axis without a zero check; a zero divisor gives infinity or NaN. */
	constexpr FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
	constexpr FVector2D operator*(double Scale) const { return {X * Scale, Y * Scale}; }
	constexpr FVector2D operator/(double Scale) const { return {X / Scale, Y / Scale}; }
	constexpr FVector2D operator+(double A) const { return {X + A, Y + A}; }
	constexpr FVector2D operator-(double A) const { return {X - A, Y - A}; }
	constexpr FVector2D operator-() const { return {-X, -Y}; }
	/** Dot product. */
	constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
	/** Cross product (the z of the 3D cross product). */
	constexpr double operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }
	/* Exact, so results of arithmetic are better compared with Equals. */
	constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
	constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
	FVector2D& operator+=(const FVector2D& V) { X += V.X; Y += V.Y; return *this; }
	FVector2D& operator-=(const FVector2D& V) { X -= V.X; Y -= V.Y; return *this; }
	FVector2D& operator*=(const FVector2D& V) { X *= V.X; Y *= V.Y; return *this; }
	FVector2D& operator/=(const FVector2D& V) { X /= V.X; Y /= V.Y; return *this; }
	FVector2D& operator*=(double Scale) { X *= Scale; Y *= Scale; return *this; }
	/* Scale is passed by value, so dividing a vector by its own X still uses the old X for Y. */
	FVector2D& operator/=(double Scale) { X /= Scale; Y /= Scale; return *this; }
	/* Index 0 is X and every other index is Y; callers must stay within 0 and 1. */
	double& operator[](int32 Index) { return Index == 0 ? X : Y; }
	double operator[](int32 Index) const { return Index == 0 ? X : Y; }

	static constexpr double DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
	/* The sign tells the turn from A to B: (1,0) and (0,1) give 1, swapped they give -1, and
	   parallel vectors give 0. */
	static constexpr double CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
	/* Skips the square root; compare it with a squared distance. */
	static constexpr double DistSquared(const FVector2D& A, const FVector2D& B) { return (B - A).SizeSquared(); }
	static double Distance(const FVector2D& A, const FVector2D& B) { return (B - A).Size(); }
	/* Works per axis, so (1,5) and (3,4) give (3,5), which is neither input. */
	static constexpr FVector2D Max(const FVector2D& A, const FVector2D& B) { return {FMath::Max(A.X, B.X), FMath::Max(A.Y, B.Y)}; }
	static constexpr FVector2D Min(const FVector2D& A, const FVector2D& B) { return {FMath::Min(A.X, B.X), FMath::Min(A.Y, B.Y)}; }

	constexpr double Dot(const FVector2D& V) const { return *this | V; }
	constexpr double SizeSquared() const { return X * X + Y * Y; }
	double Size() const { return std::sqrt(SizeSquared()); }
	double Length() const { return Size(); }
	constexpr double GetMax() const { return FMath::Max(X, Y); }
	constexpr double GetMin() const { return FMath::Min(X, Y); }
	/* Compares magnitudes, so (-7,2) gives 7 while GetMax gives 2. */
	constexpr double GetAbsMax() const { return FMath::Max(FMath::Abs(X), FMath::Abs(Y)); }
	constexpr FVector2D GetAbs() const { return {FMath::Abs(X), FMath::Abs(Y)}; }
	constexpr FVector2D ComponentMax(const FVector2D& V) const { return Max(*this, V); }
	constexpr FVector2D ComponentMin(const FVector2D& V) const { return Min(*this, V); }
	/* Limits both axes to the same range, which may change the direction: (-2,7) clamped to 0 and
	   5 becomes (0,5). */
	constexpr FVector2D ClampAxes(double MinAxisVal, double MaxAxisVal) const
	{
		return {FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal)};
	}
	FVector2D GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
	{
		const double SquareSum = SizeSquared();
		/* Tolerance is compared with the squared length. A NaN fails this test too, so it ends in
		   the zero vector instead of spreading. */
		if (SquareSum > Tolerance)
		{
			/* For (3,4) the squared length is 25, the factor 0.2 and the result (0.6,0.8). */
			return *this * (1.0 / std::sqrt(SquareSum));
		}
		return ZeroVector;
	}
	/* A vector that is too short is overwritten with zero and nothing is reported, whereas
	   FVector's Normalize leaves it unchanged and returns false. */
	void Normalize(double Tolerance = UE_SMALL_NUMBER) { *this = GetSafeNormal(Tolerance); }
	/** Rotated counter-clockwise by AngleDeg degrees. */
	FVector2D GetRotated(double AngleDeg) const
	{
		/* The C++ sine and cosine take radians. */
		const double Radians = FMath::DegreesToRadians(AngleDeg);
		const double S = std::sin(Radians), C = std::cos(Radians);
		/* (1,0) turned by 90 degrees becomes (0,1), up to rounding. That is counter-clockwise with
		   Y pointing up; where Y points down, as on many screens, it looks clockwise. */
		return {C * X - S * Y, S * X + C * Y};
	}
	constexpr bool IsZero() const { return X == 0.0 && Y == 0.0; }
	bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const { return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance; }
	bool Equals(const FVector2D& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
	{
		/* Each axis is tested alone, so the accepted area is a square around V, not a circle. */
		return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
	}
	/* Rounds to the nearest integer instead of cutting off: 1.6 becomes 2. */
	FIntPoint IntPoint() const { return {FMath::RoundToInt(X), FMath::RoundToInt(Y)}; }
	/* Infinities count too, not just NaN. */
	bool ContainsNaN() const { return !std::isfinite(X) || !std::isfinite(Y); }

	/* Rounds to three decimals, so InitFromString can't restore finer digits. */
	FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y); }
	/** Reads "X=.. Y=.." as written by ToString; false (and zero) when either is missing. */
	CORE_API bool InitFromString(const FString& InSourceString);
};

inline constexpr FVector2D FVector2D::ZeroVector(0.0, 0.0);
inline constexpr FVector2D FVector2D::UnitVector(1.0, 1.0);
/* Both components are the square root of one half, which makes the length 1. */
inline constexpr FVector2D FVector2D::Unit45Deg(0.70710678118654752440, 0.70710678118654752440);

inline constexpr FVector2D operator*(double Scale, const FVector2D& V) { return V * Scale; }
