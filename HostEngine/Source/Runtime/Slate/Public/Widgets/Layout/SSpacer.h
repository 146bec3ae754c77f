/*
 * Reserves blank room in a layout by reporting its Size attribute as its desired size.
 */
#pragma once

#include "CoreMinimal.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/** Empty space of a given size: it draws nothing. */
class SLATE_API SSpacer : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SSpacer) : _Size(FVector2D::ZeroVector) {}
		SLATE_ATTRIBUTE(FVector2D, Size)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs) { Size = InArgs._Size; }

	void SetSize(TAttribute<FVector2D> InSize) { Size = InSize; }
	/* An unset attribute counts as zero size. */
	FVector2D GetSize() const { return Size.Get(FVector2D::ZeroVector); }

protected:
	/* The layout scale is ignored, so the size is reported unscaled. */
	FVector2D ComputeDesiredSize(float) const override { return GetSize(); }

private:
	TAttribute<FVector2D> Size;
};
