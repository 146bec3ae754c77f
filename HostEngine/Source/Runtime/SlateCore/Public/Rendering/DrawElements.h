#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Layout/Geometry.h"
#include "Styling/SlateBrush.h"

/** The colour and opacity a widget paints with, passed down and multiplied through its parents. */
struct FWidgetStyle
{
	FWidgetStyle& BlendColorAndOpacityTint(const FLinearColor& InTint)
	{
		ColorAndOpacityTint = ColorAndOpacityTint * InTint;
		return *this;
	}
	FWidgetStyle& SetForegroundColor(const FLinearColor& InForeground)
	{
		ForegroundColor = InForeground;
		return *this;
	}
	const FLinearColor& GetColorAndOpacityTint() const { return ColorAndOpacityTint; }
	const FLinearColor& GetForegroundColor() const { return ForegroundColor; }

	FLinearColor ColorAndOpacityTint = FLinearColor::White;
	FLinearColor ForegroundColor = FLinearColor::White;
};

/** One thing to draw: a brush over a box, or a line of text, at a place on the window, in paint order. */
struct FSlateDrawElement
{
	enum class EElementType : uint8
	{
		Box,
		Text
	};

	EElementType Type = EElementType::Box;
	int32 Layer = 0;
	/** Where on the window, in window pixels. */
	FVector2D Position = FVector2D::ZeroVector;
	FVector2D Size = FVector2D::ZeroVector;
	FSlateBrush Brush;
	/** Final colour: the brush tint or text colour times the widget's colour and opacity. */
	FLinearColor Tint = FLinearColor::White;
	FString Text;
	FSlateFontInfo Font;
	float Scale = 1.f;
	/** Whether a widget above it clips it, and to which window rectangle (the intersection of all such clips). */
	bool bClipped = false;
	FVector2D ClipPosition = FVector2D::ZeroVector;
	FVector2D ClipSize = FVector2D::ZeroVector;

	static SLATECORE_API void MakeBox(class FSlateWindowElementList& ElementList, int32 InLayer, const FGeometry& Geometry, const FSlateBrush* InBrush,
		const FLinearColor& InTint = FLinearColor::White);
	static SLATECORE_API void MakeText(class FSlateWindowElementList& ElementList, int32 InLayer, const FGeometry& Geometry, const FString& InText,
		const FSlateFontInfo& InFont, const FLinearColor& InTint = FLinearColor::White);
};

/** What a paint pass of a window produced, in the order it was painted. */
class FSlateWindowElementList
{
public:
	/** Adds the element, cut to the clip in force. */
	SLATECORE_API void Add(FSlateDrawElement&& Element);
	/** What is added until the matching PopClip shows only within this window rectangle (and the clips already in force). */
	SLATECORE_API void PushClip(const FVector2D& Position, const FVector2D& Size);
	SLATECORE_API void PopClip();
	const TArray<FSlateDrawElement>& GetElements() const { return Elements; }
	/** Elements ordered by layer; equal layers keep their paint order. */
	SLATECORE_API TArray<FSlateDrawElement> GetElementsInLayerOrder() const;

private:
	struct FClipRect
	{
		FVector2D Min;
		FVector2D Max;
	};

	TArray<FSlateDrawElement> Elements;
	TArray<FClipRect> ClipStack;
};
