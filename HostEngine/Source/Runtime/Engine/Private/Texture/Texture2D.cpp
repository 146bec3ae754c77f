/*
 * Gives a texture its pixel data, either as a zeroed mip made in memory or taken over at load from
 * a .png file named after its package. Both ways end with PlatformData owned by the texture. The
 * size and format getters read it and answer 0 or PF_Unknown while there is none.
 */
#include "Engine/Texture2D.h"
#include "ImageUtils.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Texture/TextureLog.h"
#include "UObject/Package.h"

UTexture2D* UTexture2D::CreateTransient(int32 InSizeX, int32 InSizeY, EPixelFormat InFormat, const FName InName)
{
	const int32 BytesPerPixel = GetPixelFormatBytes(InFormat);
	if (InSizeX <= 0 || InSizeY <= 0 || InSizeX > MaxTextureDimension || InSizeY > MaxTextureDimension || BytesPerPixel == 0)
	{
		UE_LOG(LogTexture, Warning, TEXT("Invalid parameters specified for UTexture2D::CreateTransient(): %d x %d, format %d"),
			InSizeX, InSizeY, static_cast<int32>(InFormat));
		return nullptr;
	}

	TUniquePtr<FTexturePlatformData> Data = MakeUnique<FTexturePlatformData>();
	Data->SizeX = InSizeX;
	Data->SizeY = InSizeY;
	Data->PixelFormat = InFormat;
	FTexture2DMipMap* Mip = new FTexture2DMipMap();
	Data->Mips.Add(Mip);
	Mip->SizeX = InSizeX;
	Mip->SizeY = InSizeY;
	// Widened before the first multiplication, so the whole product is computed in 64 bits: 256 x
	// 128 at 4 bytes per pixel gives 131072.
	if (!Mip->BulkData.Realloc(static_cast<int64>(InSizeX) * InSizeY * BytesPerPixel))
	{
		return nullptr;
	}

	UTexture2D* NewTexture = NewObject<UTexture2D>(GetTransientPackage(), UTexture2D::StaticClass(), InName, RF_Transient);
	NewTexture->PlatformData = MoveTemp(Data);
	return NewTexture;
}

int32 UTexture2D::GetSizeX() const
{
	return PlatformData ? PlatformData->SizeX : 0;
}

int32 UTexture2D::GetSizeY() const
{
	return PlatformData ? PlatformData->SizeY : 0;
}

EPixelFormat UTexture2D::GetPixelFormat() const
{
	return PlatformData ? PlatformData->PixelFormat : PF_Unknown;
}

void UTexture2D::PostLoad()
{
	Super::PostLoad();
	FString PixelsFile;
	// Data that is already there wins over the file, and a missing file is no error: the texture
	// then simply stays without pixels.
	if (PlatformData || !FPackageName::TryConvertLongPackageNameToFilename(GetOutermost()->GetName(), PixelsFile, TEXT(".png")) ||
		!FPaths::FileExists(PixelsFile))
	{
		return;
	}
	UTexture2D* Imported = FImageUtils::ImportFileAsTexture2D(PixelsFile);
	if (Imported == nullptr)
	{
		UE_LOG(LogTexture, Error, TEXT("%s: the pixels of %s cannot be read; the texture has none"), *PixelsFile, *GetPathName());
		return;
	}
	// The imported texture is a mere carrier. Its data moves here before it is marked as garbage,
	// and the resource is updated once the pixels are in place.
	PlatformData = MoveTemp(Imported->PlatformData);
	Imported->MarkAsGarbage();
	UpdateResource();
}
