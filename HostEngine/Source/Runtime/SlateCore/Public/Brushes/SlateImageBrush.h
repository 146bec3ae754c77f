#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"

/** A brush that draws an image file of a style set's content, at ImageSize. */
struct FSlateImageBrush : public FSlateBrush
{
	FSlateImageBrush(const FString& InImageName, const FVector2D& InImageSize, const FLinearColor& InTint = FLinearColor(1.f, 1.f, 1.f, 1.f),
		ESlateBrushTileType::Type InTiling = ESlateBrushTileType::NoTile, ESlateBrushImageType::Type InImageType = ESlateBrushImageType::FullColor)
	{
		ImageSize = InImageSize;
		Margin = FMargin(0.f);
		TintColor = FSlateColor(InTint);
		DrawAs = ESlateBrushDrawType::Image;
		Tiling = InTiling;
		ResourceName = FName(*InImageName);
		ImageType = InImageType;
	}
};
