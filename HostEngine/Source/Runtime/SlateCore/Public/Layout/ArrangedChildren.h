#pragma once

#include "CoreMinimal.h"
#include "Layout/Geometry.h"

class SWidget;

/** A child with the geometry its parent gave it. */
struct FArrangedWidget
{
	FArrangedWidget(const TSharedRef<SWidget>& InWidget, const FGeometry& InGeometry) : Widget(InWidget), Geometry(InGeometry) {}

	TSharedRef<SWidget> Widget;
	FGeometry Geometry;
};

/** The children a parent placed (the visible ones, in paint order). */
class FArrangedChildren
{
public:
	void AddWidget(const FArrangedWidget& InWidget) { Array.Add(InWidget); }
	int32 Num() const { return Array.Num(); }
	const FArrangedWidget& operator[](int32 Index) const { return Array[Index]; }
	auto begin() const { return Array.begin(); }
	auto end() const { return Array.end(); }

	TArray<FArrangedWidget> Array;
};
