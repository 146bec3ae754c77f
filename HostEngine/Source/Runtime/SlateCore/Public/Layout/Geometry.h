#pragma once

#include "CoreMinimal.h"

/**
 * Where a widget was placed by the last layout pass: its size in its own space, its position within its parent,
 * and its position and scale on the window. Widgets get it from their parent; only the layout makes it.
 */
struct SLATECORE_API FGeometry
{
	FGeometry() = default;
	FGeometry(const FVector2D& InLocalSize, const FVector2D& InAbsolutePosition, const FVector2D& InPositionInParent = FVector2D::ZeroVector, float InScale = 1.f)
		: Size(InLocalSize), Position(InPositionInParent), AbsolutePosition(InAbsolutePosition), Scale(InScale)
	{
	}

	/** The window's geometry: the whole of it, at the origin. */
	static FGeometry MakeRoot(const FVector2D& LocalSize, float Scale = 1.f) { return FGeometry(LocalSize, FVector2D::ZeroVector, FVector2D::ZeroVector, Scale); }

	/** A child placed at LocalOffset within this geometry, LocalSize big (both in this geometry's space). */
	FGeometry MakeChild(const FVector2D& LocalOffset, const FVector2D& LocalSize, float ChildScale = 1.f) const
	{
		return FGeometry(LocalSize, AbsolutePosition + LocalOffset * Scale, LocalOffset, Scale * ChildScale);
	}

	const FVector2D& GetLocalSize() const { return Size; }
	FVector2D GetAbsoluteSize() const { return Size * Scale; }
	const FVector2D& GetAbsolutePosition() const { return AbsolutePosition; }
	/** The position within the parent's geometry, in the parent's space. */
	const FVector2D& GetLocalPositionInParent() const { return Position; }
	float GetAccumulatedScale() const { return Scale; }

	FVector2D AbsoluteToLocal(const FVector2D& AbsoluteCoordinate) const { return (AbsoluteCoordinate - AbsolutePosition) / Scale; }
	FVector2D LocalToAbsolute(const FVector2D& LocalCoordinate) const { return AbsolutePosition + LocalCoordinate * Scale; }
	/** Whether a point on the window lies within the widget. */
	bool IsUnderLocation(const FVector2D& AbsoluteCoordinate) const
	{
		const FVector2D Local = AbsoluteToLocal(AbsoluteCoordinate);
		return Local.X >= 0.0 && Local.Y >= 0.0 && Local.X < Size.X && Local.Y < Size.Y;
	}

	bool operator==(const FGeometry& Other) const
	{
		return Size == Other.Size && Position == Other.Position && AbsolutePosition == Other.AbsolutePosition && Scale == Other.Scale;
	}

	FVector2D Size = FVector2D::ZeroVector;
	FVector2D Position = FVector2D::ZeroVector;
	FVector2D AbsolutePosition = FVector2D::ZeroVector;
	float Scale = 1.f;
};
