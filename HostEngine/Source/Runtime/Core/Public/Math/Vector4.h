/*
 * Supplies a small four-component value type with indexing, exact comparison, addition and
 * scaling.
 */
#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"

/** 4D vector of doubles: four values that travel together (corner radii, homogeneous points). */
struct FVector4
{
	double X = 0.0;
	double Y = 0.0;
	double Z = 0.0;
	double W = 0.0;

	constexpr FVector4() = default;
	constexpr FVector4(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
	/* Implicit, so an FVector converts by itself and gets W = 1, the homogeneous form of a point;
	   pass 0 for a direction. */
	constexpr FVector4(const FVector& V, double InW = 1.0) : X(V.X), Y(V.Y), Z(V.Z), W(InW) {}

	/* Any index besides 0, 1 and 2 selects W. */
	double& operator[](int32 Index) { return Index == 0 ? X : Index == 1 ? Y : Index == 2 ? Z : W; }
	double operator[](int32 Index) const { return Index == 0 ? X : Index == 1 ? Y : Index == 2 ? Z : W; }
	constexpr bool operator==(const FVector4& V) const { return X == V.X && Y == V.Y && Z == V.Z && W == V.W; }
	constexpr bool operator!=(const FVector4& V) const { return !(*this == V); }
	/* W is summed as well, so adding two converted FVectors leaves W at 2. */
	constexpr FVector4 operator+(const FVector4& V) const { return {X + V.X, Y + V.Y, Z + V.Z, W + V.W}; }
	constexpr FVector4 operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale, W * Scale}; }
};
