/*
 * Writes a corner shape into Slate brushes, leaving their tint, image and outline colour as they
 * were.
 */
#include "Styling/QuorvaneCornerStyle.h"

#include "Styling/SlateTypes.h"

void FQuorvaneCornerStyle::SetCornerBrush(FSlateBrush& Brush) const
{
	Brush.DrawAs = ESlateBrushDrawType::RoundedBox;
	// The corner radii take effect because the brush is drawn as a rounded box.
	Brush.OutlineSettings.CornerRadii = bUseUniformCorner ? FVector4(UniformCorner, UniformCorner, UniformCorner, UniformCorner) : CornerRadius;
	Brush.OutlineSettings.RoundingType = RoundingType;
}

void FQuorvaneCornerStyle::SetCornerBrushButton(FButtonStyle& Style) const
{
	SetCornerBrush(Style.Normal);
	SetCornerBrush(Style.Hovered);
	SetCornerBrush(Style.Pressed);
	SetCornerBrush(Style.Disabled);
}
