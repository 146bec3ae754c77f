/*
 * Supplies the scalar math shared by the other math types: constants, comparison and clamping,
 * rounding, guarded wrappers over the standard functions, angle wrapping, interpolation and random
 * ranges. The functions defined here keep no state and depend only on their arguments, apart from
 * the random helpers, which forward to RandRange. Many come as float and double overloads so that
 * a call stays in its argument's precision. Angles are in radians for the trigonometric wrappers,
 * and in degrees where the name or parameter says so.
 */
#pragma once

#include "CoreTypes.h"

#include <cmath>
#include <type_traits>

// These types appear only in function declarations below, where an incomplete type is enough.
struct FVector;
struct FVector2D;

// The f suffix makes this a float, good to about seven digits; double code needs UE_DOUBLE_PI to
// keep its precision.
#define UE_PI                 (3.1415926535897932f)
#define UE_DOUBLE_PI          (3.141592653589793238462643383279502884197169399)
#define UE_HALF_PI            (1.57079632679f)
#define UE_TWO_PI             (6.28318530717f)
#define UE_SMALL_NUMBER       (1.e-8f)
#define UE_KINDA_SMALL_NUMBER (1.e-4f)
#define UE_BIG_NUMBER         (3.4e+38f)
#define UE_DOUBLE_SMALL_NUMBER       (1.e-8)
#define UE_DOUBLE_KINDA_SMALL_NUMBER (1.e-4)

#ifndef PI
// A PI macro that is already defined is left in place.
#define PI UE_PI
#endif
#define HALF_PI            UE_HALF_PI
#define SMALL_NUMBER       UE_SMALL_NUMBER
#define KINDA_SMALL_NUMBER UE_KINDA_SMALL_NUMBER
#define BIG_NUMBER         UE_BIG_NUMBER

struct FMath
{
	template <typename T>
	static constexpr T Min(const T A, const T B) { return A < B ? A : B; }
	template <typename T>
	static constexpr T Max(const T A, const T B) { return A < B ? B : A; }
	template <typename T>
	static constexpr T Min3(const T A, const T B, const T C) { return Min(Min(A, B), C); }
	template <typename T>
	static constexpr T Max3(const T A, const T B, const T C) { return Max(Max(A, B), C); }

	// Mixed arithmetic arguments (int32 against int64, float against double) resolve to their common type.
	template <typename A, typename B>
		requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && !std::is_same_v<A, B>)
	static constexpr std::common_type_t<A, B> Min(const A X, const B Y)
	{
		using T = std::common_type_t<A, B>;
		// Naming T explicitly selects the single-type overload, since the constraint here rejects
		// two equal types. Mixing int32 and uint32 resolves to unsigned, so Min(-1, 1u) compares
		// 4294967295 with 1 and returns 1.
		return Min<T>(T(X), T(Y));
	}
	template <typename A, typename B>
		requires(std::is_arithmetic_v<A> && std::is_arithmetic_v<B> && !std::is_same_v<A, B>)
	static constexpr std::common_type_t<A, B> Max(const A X, const B Y)
	{
		using T = std::common_type_t<A, B>;
		return Max<T>(T(X), T(Y));
	}

	template <typename T>
	static constexpr T Clamp(const T X, const T MinValue, const T MaxValue)
	{
		// MinValue must not exceed MaxValue. A floating-point NaN fails both comparisons and comes
		// out as MaxValue.
		return X < MinValue ? MinValue : (X < MaxValue ? X : MaxValue);
	}
	template <typename T, typename U, typename V>
		requires(std::is_arithmetic_v<T> && std::is_arithmetic_v<U> && std::is_arithmetic_v<V> && !(std::is_same_v<T, U> && std::is_same_v<T, V>))
	static constexpr std::common_type_t<T, U, V> Clamp(const T X, const U MinValue, const V MaxValue)
	{
		using C = std::common_type_t<T, U, V>;
		return Clamp<C>(C(X), C(MinValue), C(MaxValue));
	}

	template <typename T>
	static constexpr T Abs(const T A) { return A < T(0) ? -A : A; }
	template <typename T>
	static constexpr T Sign(const T A) { return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0)); }
	template <typename T>
	static constexpr T Square(const T A) { return A * A; }
	template <typename T>
	static constexpr T Cube(const T A) { return A * A * A; }

	// Alpha is not limited to 0..1, so values outside it extrapolate. The cast back to T truncates
	// for integers: Lerp(0, 10, 0.25) computes 2.5 and returns 2.
	template <typename T, typename U>
	static constexpr T Lerp(const T& A, const T& B, const U& Alpha) { return T(A + Alpha * (B - A)); }

	// The upper end is excluded, which suits index checks against a count; IsWithinInclusive
	// accepts both ends.
	template <typename T>
	static constexpr bool IsWithin(const T& Value, const T& MinValue, const T& MaxValue) { return Value >= MinValue && Value < MaxValue; }
	template <typename T>
	static constexpr bool IsWithinInclusive(const T& Value, const T& MinValue, const T& MaxValue) { return Value >= MinValue && Value <= MaxValue; }

	// The tolerance is an absolute difference and does not grow with the operands, so large values
	// may need a wider one.
	static bool IsNearlyEqual(float A, float B, float ErrorTolerance = UE_SMALL_NUMBER) { return std::fabs(A - B) <= ErrorTolerance; }
	static bool IsNearlyEqual(double A, double B, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER) { return std::fabs(A - B) <= ErrorTolerance; }
	static bool IsNearlyZero(float Value, float ErrorTolerance = UE_SMALL_NUMBER) { return std::fabs(Value) <= ErrorTolerance; }
	static bool IsNearlyZero(double Value, double ErrorTolerance = UE_DOUBLE_SMALL_NUMBER) { return std::fabs(Value) <= ErrorTolerance; }

	static bool IsNaN(double A) { return std::isnan(A); }
	static bool IsFinite(double A) { return std::isfinite(A); }
	// Value & (Value - 1) clears the lowest set bit, leaving zero when it was the only one: 8 & 7
	// is 0, but 6 & 5 is 4. The first test rules out zero and negative values.
	template <typename T>
	static constexpr bool IsPowerOfTwo(T Value) { return Value > 0 && (Value & (Value - 1)) == 0; }
	// For a non-negative dividend and a positive divisor, (10 + 4 - 1) / 4 gives 3. The sum must
	// still fit in T.
	template <typename T>
	static constexpr T DivideAndRoundUp(T Dividend, T Divisor) { return (Dividend + Divisor - 1) / Divisor; }

	// Halves round towards positive infinity, as in the engine (RoundToInt(-2.5) == -2).
	static int32 RoundToInt(double F) { return FloorToInt(F + 0.5); }
	// Floor and truncation part ways below zero: -2.5 floors to -3 and truncates to -2. The result
	// must fit in int32, because an out-of-range conversion is undefined.
	static int32 FloorToInt(double F) { return int32(std::floor(F)); }
	static int32 CeilToInt(double F) { return int32(std::ceil(F)); }
	static int32 TruncToInt(double F) { return int32(F); }
	static int64 RoundToInt64(double F) { return int64(std::floor(F + 0.5)); }
	static int64 FloorToInt64(double F) { return int64(std::floor(F)); }
	static float RoundToFloat(float F) { return std::floor(F + 0.5f); }
	static double RoundToDouble(double F) { return std::floor(F + 0.5); }
	static float FloorToFloat(float F) { return std::floor(F); }
	static double FloorToDouble(double F) { return std::floor(F); }
	static float CeilToFloat(float F) { return std::ceil(F); }
	static double CeilToDouble(double F) { return std::ceil(F); }
	static float TruncToFloat(float F) { return std::trunc(F); }
	// Measured from the floor, so the result is not negative: -0.25 gives 0.75.
	static float Frac(float F) { return F - std::floor(F); }
	static double Frac(double F) { return F - std::floor(F); }
	// A zero divisor returns 0 where std::fmod would give NaN. Otherwise the result takes the sign
	// of X.
	static float Fmod(float X, float Y) { return Y == 0.f ? 0.f : std::fmod(X, Y); }
	static double Fmod(double X, double Y) { return Y == 0.0 ? 0.0 : std::fmod(X, Y); }

	static float Sqrt(float V) { return std::sqrt(V); }
	static double Sqrt(double V) { return std::sqrt(V); }
	// V must be above zero for a finite result.
	static float InvSqrt(float V) { return 1.f / std::sqrt(V); }
	static double InvSqrt(double V) { return 1.0 / std::sqrt(V); }
	static float Pow(float A, float B) { return std::pow(A, B); }
	static double Pow(double A, double B) { return std::pow(A, B); }
	static float Exp(float V) { return std::exp(V); }
	static double Exp(double V) { return std::exp(V); }
	static float Loge(float V) { return std::log(V); }
	static double Loge(double V) { return std::log(V); }
	// Change of base: LogX(2, 8) is log(8) / log(2) = 3. A base of 1 has logarithm zero and gives
	// no usable result.
	static float LogX(float Base, float V) { return std::log(V) / std::log(Base); }
	static double LogX(double Base, double V) { return std::log(V) / std::log(Base); }
	static float Log2(float V) { return std::log2(V); }
	static double Log2(double V) { return std::log2(V); }

	static float Sin(float V) { return std::sin(V); }
	static double Sin(double V) { return std::sin(V); }
	static float Cos(float V) { return std::cos(V); }
	static double Cos(double V) { return std::cos(V); }
	static float Tan(float V) { return std::tan(V); }
	static double Tan(double V) { return std::tan(V); }
	// Rounding can leave a computed sine or cosine slightly outside [-1, 1], where the standard
	// function returns NaN; the clamp prevents that.
	static float Asin(float V) { return std::asin(Clamp(V, -1.f, 1.f)); }
	static double Asin(double V) { return std::asin(Clamp(V, -1.0, 1.0)); }
	static float Acos(float V) { return std::acos(Clamp(V, -1.f, 1.f)); }
	static double Acos(double V) { return std::acos(Clamp(V, -1.0, 1.0)); }
	static float Atan(float V) { return std::atan(V); }
	static double Atan(double V) { return std::atan(V); }
	// Y comes first. The signs of both arguments pick the quadrant, which the single ratio passed
	// to Atan cannot do.
	static float Atan2(float Y, float X) { return std::atan2(Y, X); }
	static double Atan2(double Y, double X) { return std::atan2(Y, X); }
	// Writes through both pointers without a check, so neither may be null.
	template <typename T>
	static void SinCos(T* ScalarSin, T* ScalarCos, T Value)
	{
		*ScalarSin = std::sin(Value);
		*ScalarCos = std::cos(Value);
	}

	// Uses float constants, so integer arguments give a float result. A double argument picks the
	// non-template overload instead and keeps full precision.
	template <typename T>
	static constexpr auto DegreesToRadians(const T& Degrees) { return Degrees * (UE_PI / 180.f); }
	static constexpr double DegreesToRadians(const double& Degrees) { return Degrees * (UE_DOUBLE_PI / 180.0); }
	template <typename T>
	static constexpr auto RadiansToDegrees(const T& Radians) { return Radians * (180.f / UE_PI); }
	static constexpr double RadiansToDegrees(const double& Radians) { return Radians * (180.0 / UE_DOUBLE_PI); }

	/** Angle in degrees brought into (-180, 180]. */
	template <typename T>
	static T UnwindDegrees(T A)
	{
		// fmod leaves a value strictly between -360 and 360, so one correction is enough: 270
		// becomes -90. The <= below turns -180 into 180, giving each direction a single value.
		A = std::fmod(A, T(360));
		if (A > T(180)) A -= T(360);
		if (A <= T(-180)) A += T(360);
		return A;
	}
	template <typename T>
	static T UnwindRadians(T A)
	{
		// The same wrapping in radians, with the result in (-pi, pi] up to rounding.
		A = std::fmod(A, T(UE_DOUBLE_PI * 2.0));
		if (A > T(UE_DOUBLE_PI)) A -= T(UE_DOUBLE_PI * 2.0);
		if (A <= T(-UE_DOUBLE_PI)) A += T(UE_DOUBLE_PI * 2.0);
		return A;
	}

	/** Moves Current towards Target at a speed proportional to the distance; a speed of zero jumps to Target. */
	static float FInterpTo(float Current, float Target, float DeltaTime, float InterpSpeed)
	{
		if (InterpSpeed <= 0.f) return Target;
		const float Dist = Target - Current;
		// Snaps once the distance is under about 0.0001; otherwise the shrinking steps would
		// approach Target without settling on it.
		if (Square(Dist) < UE_SMALL_NUMBER) return Target;
		// The clamp stops a long frame from overshooting. From 0 towards 100 with DeltaTime 0.1
		// and speed 5, the fraction is 0.5 and the result 50.
		return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.f, 1.f);
	}
	static double FInterpTo(double Current, double Target, double DeltaTime, double InterpSpeed)
	{
		if (InterpSpeed <= 0.0) return Target;
		const double Dist = Target - Current;
		if (Square(Dist) < UE_DOUBLE_SMALL_NUMBER) return Target;
		return Current + Dist * Clamp(DeltaTime * InterpSpeed, 0.0, 1.0);
	}
	/** Moves Current towards Target at a constant speed. */
	static float FInterpConstantTo(float Current, float Target, float DeltaTime, float InterpSpeed)
	{
		const float Dist = Target - Current;
		if (InterpSpeed <= 0.f || Square(Dist) < UE_SMALL_NUMBER) return Target;
		// The most that can be covered in this call. DeltaTime must not be negative, or the clamp
		// limits below would be reversed.
		const float Step = InterpSpeed * DeltaTime;
		// A distance shorter than Step is covered whole, so Target is not passed. From 0 towards
		// 10 at speed 2 for 0.5 seconds, the result is 1.
		return Current + Clamp(Dist, -Step, Step);
	}
	static CORE_API FVector VInterpTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FVector VInterpConstantTo(const FVector& Current, const FVector& Target, float DeltaTime, float InterpSpeed);
	static CORE_API FVector2D Vector2DInterpTo(const FVector2D& Current, const FVector2D& Target, float DeltaTime, float InterpSpeed);

	/**
	 * Angle clamped into the range from MinAngleDegrees to MaxAngleDegrees measured on the circle (the range may
	 * run across 0/360: 340 to 30); an angle outside it goes to the nearer end. The result lies in (-180, 180].
	 */
	template <typename T>
	static T ClampAngle(T AngleDegrees, T MinAngleDegrees, T MaxAngleDegrees)
	{
		// The same wrapping as in FRotator, repeated locally because Rotator.h includes this
		// header.
		const auto ClampAxis = [](T Angle)
		{
			Angle = std::fmod(Angle, T(360));
			if (Angle < T(0)) Angle += T(360);
			return Angle >= T(360) ? T(0) : Angle;
		};
		const auto NormalizeAxis = [&ClampAxis](T Angle)
		{
			Angle = ClampAxis(Angle);
			return Angle > T(180) ? Angle - T(360) : Angle;
		};
		// Half the width of the range, going upwards from the minimum. For 340 to 30 the
		// difference -310 wraps to 50, so this is 25.
		const T MaxDelta = ClampAxis(MaxAngleDegrees - MinAngleDegrees) * T(0.5);
		// The middle of the range: 340 + 25 wraps to 5.
		const T RangeCenter = ClampAxis(MinAngleDegrees + MaxDelta);
		// Signed shortest way from the middle, so one comparison per side decides. An angle of 50
		// is 45 away and goes to 30; an angle of 300 is -65 away and goes to -20.
		const T DeltaFromCenter = NormalizeAxis(AngleDegrees - RangeCenter);
		if (DeltaFromCenter > MaxDelta)
		{
			return NormalizeAxis(RangeCenter + MaxDelta);
		}
		if (DeltaFromCenter < -MaxDelta)
		{
			return NormalizeAxis(RangeCenter - MaxDelta);
		}
		return NormalizeAxis(AngleDegrees);
	}

	template <typename T>
	static T SmoothStep(T A, T B, T X)
	{
		// Together these two returns also cover A == B, so the division below is not reached with
		// a zero width.
		if (X < A) return T(0);
		if (X >= B) return T(1);
		const T Fraction = (X - A) / (B - A);
		// The cubic has zero slope at both ends, so the curve starts and stops gently. A fraction
		// of 0.25 gives 0.0625 * 2.5 = 0.15625.
		return Fraction * Fraction * (T(3) - T(2) * Fraction);
	}
	static float GetRangePct(float MinValue, float MaxValue, float Value)
	{
		const float Divisor = MaxValue - MinValue;
		// An empty range becomes a step at MaxValue instead of a division by almost zero.
		// Otherwise the result is not clamped: 25 in the range 10 to 20 gives 1.5.
		return IsNearlyZero(Divisor) ? (Value >= MaxValue ? 1.f : 0.f) : (Value - MinValue) / Divisor;
	}
	static CORE_API float GetMappedRangeValueClamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);
	static CORE_API float GetMappedRangeValueUnclamped(const FVector2D& InputRange, const FVector2D& OutputRange, float Value);

	static CORE_API void RandInit(int32 Seed);
	static CORE_API void SRandInit(int32 Seed);
	static CORE_API int32 Rand();
	/** Uniform in [0, 1). */
	static CORE_API float FRand();
	static CORE_API float SRand();
	/** Uniform in [Min, Max], both ends included. */
	static CORE_API int32 RandRange(int32 Min, int32 Max);
	static CORE_API int64 RandRange(int64 Min, int64 Max);
	static CORE_API float RandRange(float InMin, float InMax);
	static CORE_API double RandRange(double InMin, double InMax);
	static float FRandRange(float InMin, float InMax) { return RandRange(InMin, InMax); }
	// RandRange includes both ends, hence A - 1: an argument of 6 yields 0 to 5. Zero or a
	// negative count returns 0 without drawing a number.
	static int32 RandHelper(int32 A) { return A > 0 ? RandRange(0, A - 1) : 0; }
	static bool RandBool() { return RandRange(0, 1) == 1; }
};
