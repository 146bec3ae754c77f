#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateBrush.h"
#include "Widgets/DeclarativeSyntaxSupport.h"

/** Draws a brush at the brush's image size (or a size given for it), tinted by its colour and opacity. */
class SLATE_API SImage : public SLeafWidget
{
public:
	SLATE_BEGIN_ARGS(SImage) : _ColorAndOpacity(FLinearColor::White) {}
		SLATE_ARGUMENT(const FSlateBrush*, Image)
		SLATE_ATTRIBUTE(FSlateColor, ColorAndOpacity)
		SLATE_ATTRIBUTE(TOptional<FVector2D>, DesiredSizeOverride)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	/** Takes a copy of the brush; null draws nothing. */
	void SetImage(const FSlateBrush* InImage);
	const FSlateBrush* GetImage() const { return bHasImage ? &Image : nullptr; }
	void SetColorAndOpacity(TAttribute<FSlateColor> InColorAndOpacity) { ColorAndOpacity = InColorAndOpacity; }
	void SetDesiredSizeOverride(TAttribute<TOptional<FVector2D>> InOverride) { DesiredSizeOverride = InOverride; }

protected:
	FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	int32 OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle,
		bool bParentEnabled) const override;

private:
	FSlateBrush Image;
	bool bHasImage = false;
	TAttribute<FSlateColor> ColorAndOpacity;
	TAttribute<TOptional<FVector2D>> DesiredSizeOverride;
};
