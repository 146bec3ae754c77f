/*
 * Holds a distance for each side and the arithmetic layout needs on them: the total room taken,
 * where the content inside starts, and sums and scaled copies. With sides (1, 2, 3, 4) the total
 * is (4, 6) and the content starts at (1, 2).
 */
#pragma once

#include "CoreMinimal.h"
#include "Margin.generated.h"

/** Space around the four sides of something: padding of a slot, the margin of a brush. */
USTRUCT(BlueprintType)
struct SLATECORE_API FMargin
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	float Left = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	float Top = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	float Right = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	float Bottom = 0.f;

	FMargin() = default;
	/* Not explicit, so a plain number converts to a margin: 4 puts 4 on all four sides. */
	FMargin(float UniformMargin) : Left(UniformMargin), Top(UniformMargin), Right(UniformMargin), Bottom(UniformMargin) {}
	/* (10, 4) gives 10 on the left and right, 4 on the top and bottom. */
	FMargin(float Horizontal, float Vertical) : Left(Horizontal), Top(Vertical), Right(Horizontal), Bottom(Vertical) {}
	FMargin(float InLeft, float InTop, float InRight, float InBottom) : Left(InLeft), Top(InTop), Right(InRight), Bottom(InBottom) {}

	/** Left plus right, and top plus bottom. */
	FVector2D GetDesiredSize() const { return FVector2D(Left + Right, Top + Bottom); }
	FVector2D GetTopLeft() const { return FVector2D(Left, Top); }
	FMargin operator+(const FMargin& Other) const { return FMargin(Left + Other.Left, Top + Other.Top, Right + Other.Right, Bottom + Other.Bottom); }
	FMargin operator*(float Scale) const { return FMargin(Left * Scale, Top * Scale, Right * Scale, Bottom * Scale); }
	/* Compares floats exactly, without tolerance, so margins reached by different arithmetic may
	   count as different. */
	bool operator==(const FMargin& Other) const { return Left == Other.Left && Top == Other.Top && Right == Other.Right && Bottom == Other.Bottom; }
	bool operator!=(const FMargin& Other) const { return !(*this == Other); }
};
