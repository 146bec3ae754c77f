#pragma once

#include "CoreMinimal.h"
#include "Anchors.generated.h"

/** Where a canvas child is pinned within its parent, as fractions of the parent's size (0 left/top, 1 right/bottom). */
USTRUCT(BlueprintType)
struct SLATECORE_API FAnchors
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FVector2D Minimum = FVector2D(0.0, 0.0);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Appearance)
	FVector2D Maximum = FVector2D(0.0, 0.0);

	FAnchors() = default;
	FAnchors(float UnifiedAnchor) : Minimum(UnifiedAnchor, UnifiedAnchor), Maximum(UnifiedAnchor, UnifiedAnchor) {}
	FAnchors(float Horizontal, float Vertical) : Minimum(Horizontal, Vertical), Maximum(Horizontal, Vertical) {}
	FAnchors(float MinX, float MinY, float MaxX, float MaxY) : Minimum(MinX, MinY), Maximum(MaxX, MaxY) {}

	/** The child stretches along X (the anchors are apart). */
	bool IsStretchedHorizontal() const { return Minimum.X != Maximum.X; }
	bool IsStretchedVertical() const { return Minimum.Y != Maximum.Y; }
	bool operator==(const FAnchors& Other) const { return Minimum == Other.Minimum && Maximum == Other.Maximum; }
};
