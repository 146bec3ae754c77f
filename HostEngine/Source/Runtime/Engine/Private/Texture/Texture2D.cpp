#include "Engine/Texture2D.h"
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
