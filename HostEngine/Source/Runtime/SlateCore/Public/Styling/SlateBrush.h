#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Containers/EnumAsByte.h"
#include "Styling/SlateColor.h"
#include "UObject/ObjectPtr.h"
#include "SlateBrush.generated.h"

/** What kind of image a brush's resource is. */
namespace ESlateBrushImageType
{
	enum Type : int
	{
		NoImage,
		FullColor,
		Linear,
		Vector,
	};
}

/** How a brush fills the area it is drawn in. */
UENUM(BlueprintType)
namespace ESlateBrushDrawType
{
	enum Type : int
	{
		NoDrawType UMETA(DisplayName = "None"),
		Box,
		Border,
		Image,
		RoundedBox UMETA(DisplayName = "Rounded Box"),
	};
}

UENUM(BlueprintType)
namespace ESlateBrushTileType
{
	enum Type : int
	{
		NoTile,
		Horizontal,
		Vertical,
		Both,
	};
}

/** How the corners of a rounded box are rounded. */
UENUM(BlueprintType)
namespace ESlateBrushRoundingType
{
	enum Type : int
	{
		/** Each corner by its own radius. */
		FixedRadius,
		/** All corners by half the box's height: a pill. */
		HalfHeightRadius,
	};
}

/** The outline of a rounded box: its corner radii (top-left, top-right, bottom-right, bottom-left), colour and width. */
USTRUCT(BlueprintType)
struct SLATECORE_API FSlateBrushOutlineSettings
{
	GENERATED_BODY()

	FSlateBrushOutlineSettings() = default;
	FSlateBrushOutlineSettings(float InUniformRadius) : CornerRadii(InUniformRadius, InUniformRadius, InUniformRadius, InUniformRadius) {}
	FSlateBrushOutlineSettings(const FVector4& InRadii) : CornerRadii(InRadii) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FVector4 CornerRadii = FVector4(0.0, 0.0, 0.0, 0.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FSlateColor Color = FSlateColor(FLinearColor::Transparent);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	float Width = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	TEnumAsByte<ESlateBrushRoundingType::Type> RoundingType = ESlateBrushRoundingType::HalfHeightRadius;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	bool bUseBrushTransparency = false;
};

/** How Slate draws an area: a plain or rounded box of a tint, or an image (a texture as its resource object). */
USTRUCT(BlueprintType)
struct SLATECORE_API FSlateBrush
{
	GENERATED_BODY()

	FSlateBrush() = default;

	/** The size the image wants when nothing else decides. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FVector2D ImageSize = FVector2D(32.0, 32.0);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FMargin Margin;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush, meta = (DisplayName = "Tint"))
	FSlateColor TintColor = FSlateColor(FLinearColor::White);

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	FSlateBrushOutlineSettings OutlineSettings;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	TEnumAsByte<ESlateBrushDrawType::Type> DrawAs = ESlateBrushDrawType::Image;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	TEnumAsByte<ESlateBrushTileType::Type> Tiling = ESlateBrushTileType::NoTile;

	/** The texture (or material) the brush draws; none draws the tint alone. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = Brush)
	TObjectPtr<UObject> ResourceObject;

	/** The image file an image brush of a style set draws; none for brushes of a texture or a tint. */
	FName ResourceName;
	ESlateBrushImageType::Type ImageType = ESlateBrushImageType::NoImage;

	UObject* GetResourceObject() const { return ResourceObject; }
	const FName GetResourceName() const { return ResourceName; }
	void SetResourceObject(UObject* InResourceObject) { ResourceObject = InResourceObject; }
	FVector2D GetImageSize() const { return ImageSize; }
	ESlateBrushDrawType::Type GetDrawType() const { return DrawAs; }
	FLinearColor GetTint(const FLinearColor& ForegroundColor = FLinearColor::White) const { return TintColor.GetColor(ForegroundColor); }

	bool operator==(const FSlateBrush& Other) const
	{
		return ImageSize == Other.ImageSize && Margin == Other.Margin && TintColor == Other.TintColor && DrawAs == Other.DrawAs &&
			Tiling == Other.Tiling && ResourceObject == Other.ResourceObject && ResourceName == Other.ResourceName && OutlineSettings.CornerRadii == Other.OutlineSettings.CornerRadii &&
			OutlineSettings.RoundingType == Other.OutlineSettings.RoundingType && OutlineSettings.Width == Other.OutlineSettings.Width &&
			OutlineSettings.Color == Other.OutlineSettings.Color;
	}
	bool operator!=(const FSlateBrush& Other) const { return !(*this == Other); }
};

/** A brush that draws nothing. */
struct FSlateNoResource : public FSlateBrush
{
	FSlateNoResource() { DrawAs = ESlateBrushDrawType::NoDrawType; }
};

/** A brush that fills its area with a colour. */
struct FSlateColorBrush : public FSlateBrush
{
	FSlateColorBrush(const FLinearColor& InColor)
	{
		DrawAs = ESlateBrushDrawType::Image;
		TintColor = FSlateColor(InColor);
		ImageSize = FVector2D(0.0, 0.0);
	}
};

/** A box whose corners are rounded by Radius, filled with FillColor. */
struct FSlateRoundedBoxBrush : public FSlateBrush
{
	FSlateRoundedBoxBrush(const FLinearColor& FillColor, float Radius)
	{
		DrawAs = ESlateBrushDrawType::RoundedBox;
		TintColor = FSlateColor(FillColor);
		OutlineSettings = FSlateBrushOutlineSettings(Radius);
		OutlineSettings.RoundingType = ESlateBrushRoundingType::FixedRadius;
		ImageSize = FVector2D(0.0, 0.0);
	}
};
