/*
 * Wraps a Slate image and keeps its brush, tint and size override on this object. The brush
 * helpers edit the stored brush in place and then call SetBrush to hand it to Slate. Values set
 * before the Slate image exists are applied by SynchronizeProperties.
 */
#include "Components/Image.h"
#include "Materials/MaterialInterface.h"

#include "Engine/Texture2D.h"
#include "Widgets/Images/SImage.h"

TSharedRef<SWidget> UImage::RebuildWidget()
{
	MyImage = SNew(SImage);
	return MyImage.ToSharedRef();
}

void UImage::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (!MyImage)
	{
		return;
	}
	// Slate receives the address of the member, so Brush has to stay valid while the image uses
	// it.
	MyImage->SetImage(&Brush);
	MyImage->SetColorAndOpacity(FSlateColor(ColorAndOpacity));
	MyImage->SetDesiredSizeOverride(DesiredSizeOverride);
}

void UImage::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
	MyImage.Reset();
}

void UImage::SetBrush(const FSlateBrush& InBrush)
{
	Brush = InBrush;
	if (MyImage)
	{
		MyImage->SetImage(&Brush);
	}
}

void UImage::SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize)
{
	Brush.SetResourceObject(Texture);
	// With matching on, a 256 by 128 texture gives an image size of (256, 128); otherwise, or for
	// a null texture, the old size stays.
	if (Texture && bMatchSize)
	{
		Brush.ImageSize = FVector2D(Texture->GetSizeX(), Texture->GetSizeY());
	}
	SetBrush(Brush);
}

void UImage::SetBrushFromMaterial(UMaterialInterface* Material)
{
	SetBrushResourceObject(Material);
}

void UImage::SetBrushResourceObject(UObject* ResourceObject)
{
	Brush.SetResourceObject(ResourceObject);
	SetBrush(Brush);
}

void UImage::SetBrushTintColor(FSlateColor TintColor)
{
	Brush.TintColor = TintColor;
	SetBrush(Brush);
}

void UImage::SetColorAndOpacity(FLinearColor InColorAndOpacity)
{
	ColorAndOpacity = InColorAndOpacity;
	if (MyImage)
	{
		MyImage->SetColorAndOpacity(FSlateColor(ColorAndOpacity));
	}
}

void UImage::SetOpacity(float InOpacity)
{
	// Only alpha is replaced; the red, green and blue already set are kept.
	FLinearColor Color = ColorAndOpacity;
	Color.A = InOpacity;
	SetColorAndOpacity(Color);
}

void UImage::SetDesiredSizeOverride(FVector2D DesiredSize)
{
	DesiredSizeOverride = DesiredSize;
	if (MyImage)
	{
		MyImage->SetDesiredSizeOverride(DesiredSizeOverride);
	}
}
