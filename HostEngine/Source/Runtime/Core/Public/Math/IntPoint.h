/*
 * Gives code a pair of int32 values with componentwise arithmetic, comparison, hashing and a text
 * form. Most operations build a new point, while the compound operators change the point in place
 * and return it. Arithmetic stays in int32 throughout, so results have to fit that range, and
 * division drops the remainder. Equality and GetTypeHash read the same two fields, which lets
 * points serve as hash keys.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"

/** Integer 2D point, for pixel sizes and grid cells. */
struct FIntPoint
{
	int32 X = 0;
	int32 Y = 0;

	static const FIntPoint ZeroValue;
	static const FIntPoint NoneValue;

	constexpr FIntPoint() = default;
	constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
	explicit constexpr FIntPoint(int32 InXY) : X(InXY), Y(InXY) {}

	constexpr bool operator==(const FIntPoint& Other) const { return X == Other.X && Y == Other.Y; }
	constexpr bool operator!=(const FIntPoint& Other) const { return !(*this == Other); }
	constexpr FIntPoint operator+(const FIntPoint& Other) const { return {X + Other.X, Y + Other.Y}; }
	constexpr FIntPoint operator-(const FIntPoint& Other) const { return {X - Other.X, Y - Other.Y}; }
	constexpr FIntPoint operator*(const FIntPoint& Other) const { return {X * Other.X, Y * Other.Y}; }
	constexpr FIntPoint operator*(int32 Scale) const { return {X * Scale, Y * Scale}; }
	/* Truncates towards zero, so (-7, 7) / 2 is (-3, 3). The divisor must not be zero. */
	constexpr FIntPoint operator/(int32 Divisor) const { return {X / Divisor, Y / Divisor}; }
	constexpr FIntPoint operator/(const FIntPoint& Other) const { return {X / Other.X, Y / Other.Y}; }
	FIntPoint& operator+=(const FIntPoint& Other) { X += Other.X; Y += Other.Y; return *this; }
	FIntPoint& operator-=(const FIntPoint& Other) { X -= Other.X; Y -= Other.Y; return *this; }
	FIntPoint& operator*=(int32 Scale) { X *= Scale; Y *= Scale; return *this; }
	FIntPoint& operator/=(int32 Divisor) { X /= Divisor; Y /= Divisor; return *this; }
	/* Index 0 selects X and every other value selects Y; there is no range check. */
	int32& operator[](int32 Index) { return Index == 0 ? X : Y; }
	int32 operator[](int32 Index) const { return Index == 0 ? X : Y; }

	constexpr FIntPoint ComponentMin(const FIntPoint& Other) const { return {FMath::Min(X, Other.X), FMath::Min(Y, Other.Y)}; }
	constexpr FIntPoint ComponentMax(const FIntPoint& Other) const { return {FMath::Max(X, Other.X), FMath::Max(Y, Other.Y)}; }
	constexpr int32 GetMax() const { return FMath::Max(X, Y); }
	constexpr int32 GetMin() const { return FMath::Min(X, Y); }
	/* The sum is formed in int32, so it is sure to fit only while both components stay within
	   32767 in magnitude. */
	constexpr int32 SizeSquared() const { return X * X + Y * Y; }
	/* The fraction is dropped: (3, 4) gives 5, but (1, 1) gives 1. */
	int32 Size() const { return int32(std::sqrt(double(SizeSquared()))); }
	constexpr bool IsZero() const { return X == 0 && Y == 0; }

	FString ToString() const { return FString::Printf(TEXT("X=%d Y=%d"), X, Y); }
	CORE_API bool InitFromString(const FString& InSourceString);
};

inline constexpr FIntPoint FIntPoint::ZeroValue(0, 0);
inline constexpr FIntPoint FIntPoint::NoneValue(INDEX_NONE, INDEX_NONE);

inline uint32 GetTypeHash(const FIntPoint& Point)
{
	/* The unsigned casts make wraparound well defined for negative or large coordinates. X and Y
	   are mixed differently, so swapping them normally changes the hash. */
	return uint32(Point.X) * 0x9E3779B1u ^ (uint32(Point.Y) + 0x7F4A7C15u + (uint32(Point.X) << 6) + (uint32(Point.X) >> 2));
}
