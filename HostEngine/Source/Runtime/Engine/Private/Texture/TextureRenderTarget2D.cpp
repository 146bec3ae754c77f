/*
 * Keeps a render target as an array of FColor, row after row. The init methods check and store the
 * size, then go through UpdateResource, which fills a new array with transparent black; loading
 * allocates it too. Clearing and reading first compare the array's length with SizeX * SizeY.
 */
#include "Engine/TextureRenderTarget2D.h"
#include "Texture/TextureLog.h"

namespace
{
	// Takes int64 so that signed members and unsigned arguments both arrive unchanged: 4294967295
	// stays too large instead of turning into -1.
	bool IsValidTargetSize(int64 InSizeX, int64 InSizeY)
	{
		return InSizeX >= 1 && InSizeY >= 1 && InSizeX <= UTextureRenderTarget2D::MaxRenderTargetDimension
			&& InSizeY <= UTextureRenderTarget2D::MaxRenderTargetDimension;
	}
}

bool UTextureRenderTarget2D::AllocatePixels()
{
	if (!IsValidTargetSize(SizeX, SizeY))
	{
		UE_LOG(LogTexture, Warning, TEXT("%s: invalid render target size %d x %d"), *GetName(), SizeX, SizeY);
		Pixels.Reset();
		return false;
	}
	Pixels.Init(FColor(0, 0, 0, 0), SizeX * SizeY);
	return true;
}

void UTextureRenderTarget2D::InitAutoFormat(uint32 InSizeX, uint32 InSizeY)
{
	if (!IsValidTargetSize(InSizeX, InSizeY))
	{
		UE_LOG(LogTexture, Warning, TEXT("%s: invalid render target size %u x %u"), *GetName(), InSizeX, InSizeY);
		return;
	}
	SizeX = static_cast<int32>(InSizeX);
	SizeY = static_cast<int32>(InSizeY);
	UpdateResource();
}

void UTextureRenderTarget2D::InitCustomFormat(uint32 InSizeX, uint32 InSizeY, EPixelFormat InOverrideFormat, bool bInForceLinearGamma)
{
	// PF_G8 wins over the gamma flag; for other formats the flag alone chooses between linear and
	// sRGB RGBA8.
	RenderTargetFormat = InOverrideFormat == PF_G8 ? RTF_R8 : (bInForceLinearGamma ? RTF_RGBA8 : RTF_RGBA8_SRGB);
	InitAutoFormat(InSizeX, InSizeY);
}

void UTextureRenderTarget2D::ResizeTarget(uint32 InSizeX, uint32 InSizeY)
{
	InitAutoFormat(InSizeX, InSizeY);
}

void UTextureRenderTarget2D::UpdateResource()
{
	Super::UpdateResource();
	AllocatePixels();
}

void UTextureRenderTarget2D::PostLoad()
{
	Super::PostLoad();
	AllocatePixels();
}

void UTextureRenderTarget2D::ClearToColor(const FLinearColor& Color)
{
	if (Pixels.Num() != SizeX * SizeY && !AllocatePixels())
	{
		return;
	}
	const FColor Value = Color.ToFColor(true);
	for (FColor& Pixel : Pixels)
	{
		Pixel = Value;
	}
}

FColor UTextureRenderTarget2D::GetPixel(int32 X, int32 Y) const
{
	if (X < 0 || Y < 0 || X >= SizeX || Y >= SizeY || Pixels.Num() != SizeX * SizeY)
	{
		return FColor(0, 0, 0, 0);
	}
	// With SizeX 4, pixel (1, 2) is at 2 * 4 + 1 = 9.
	return Pixels[Y * SizeX + X];
}
