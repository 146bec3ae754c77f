/*
 * Paints a brush as a picture, tinted by the brush, the inherited style and its own colour. An
 * override, if set, decides the desired size; otherwise the brush does.
 */
#include "Widgets/Images/SImage.h"

void SImage::Construct(const FArguments& InArgs)
{
	SetImage(InArgs._Image);
	ColorAndOpacity = InArgs._ColorAndOpacity;
	DesiredSizeOverride = InArgs._DesiredSizeOverride;
}

void SImage::SetImage(const FSlateBrush* InImage)
{
	// The brush is copied, so the caller's may go away, and the flag remembers whether there was
	// one.
	bHasImage = InImage != nullptr;
	Image = InImage ? *InImage : FSlateBrush();
}

FVector2D SImage::ComputeDesiredSize(float) const
{
	const TOptional<FVector2D> Override = DesiredSizeOverride.Get(TOptional<FVector2D>());
	// The override counts even without an image, so an empty picture can still reserve space.
	if (Override.IsSet())
	{
		return Override.GetValue();
	}
	return bHasImage ? Image.ImageSize : FVector2D::ZeroVector;
}

int32 SImage::OnPaint(const FGeometry& AllottedGeometry, FSlateWindowElementList& OutDrawElements, int32 LayerId, const FWidgetStyle& InWidgetStyle, bool) const
{
	if (bHasImage)
	{
		const FLinearColor Tint = Image.GetTint(InWidgetStyle.GetForegroundColor()) * InWidgetStyle.GetColorAndOpacityTint() *
			ColorAndOpacity.Get(FSlateColor(FLinearColor::White)).GetColor(InWidgetStyle.GetForegroundColor());
		FSlateDrawElement::MakeBox(OutDrawElements, LayerId, AllottedGeometry, &Image, Tint);
	}
	return LayerId;
}
