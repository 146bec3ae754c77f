/*
 * Converts between encoded image bytes and engine textures through the ImageWrapper module.
 * Importing detects the format, decodes to 8-bit BGRA and copies the pixels into a transient
 * texture; exporting compresses a render target's pixels to PNG. Failures are reported by a null
 * texture or false.
 */
#include "ImageUtils.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "IImageWrapperModule.h"
#include "Misc/FileHelper.h"
#include "Modules/ModuleManager.h"
#include "Texture/TextureLog.h"

#include <cstring>

UTexture2D* FImageUtils::ImportFileAsTexture2D(const FString& Filename)
{
	TArray<uint8> Buffer;
	if (!FFileHelper::LoadFileToArray(Buffer, *Filename))
	{
		UE_LOG(LogTexture, Warning, TEXT("Failed to load image file '%s'"), *Filename);
		return nullptr;
	}
	// The buffer import may already have logged the cause; the warning below adds the file name,
	// which only this method knows.
	UTexture2D* Texture = ImportBufferAsTexture2D(Buffer);
	if (Texture == nullptr)
	{
		UE_LOG(LogTexture, Warning, TEXT("Failed to import image file '%s'"), *Filename);
	}
	return Texture;
}

UTexture2D* FImageUtils::ImportBufferAsTexture2D(const TArray<uint8>& Buffer)
{
	IImageWrapperModule& ImageWrapperModule = FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper")));
	const EImageFormat Format = ImageWrapperModule.DetectImageFormat(Buffer.GetData(), Buffer.Num());
	if (Format == EImageFormat::Invalid)
	{
		UE_LOG(LogTexture, Warning, TEXT("Image import: the %d bytes are no known image format"), Buffer.Num());
		return nullptr;
	}
	TSharedPtr<IImageWrapper> Wrapper = ImageWrapperModule.CreateImageWrapper(Format);
	TArray64<uint8> Pixels;
	// Decoding is requested in the byte order of PF_B8G8R8A8, so the rows can be copied below
	// without conversion.
	if (!Wrapper || !Wrapper->SetCompressed(Buffer.GetData(), Buffer.Num()) || !Wrapper->GetRaw(ERGBFormat::BGRA, 8, Pixels))
	{
		return nullptr;
	}
	UTexture2D* Texture = UTexture2D::CreateTransient(Wrapper->GetWidth(), Wrapper->GetHeight(), PF_B8G8R8A8);
	if (Texture == nullptr)
	{
		return nullptr;
	}
	FByteBulkData& BulkData = Texture->GetPlatformData()->Mips[0].BulkData;
	void* Destination = BulkData.Lock(LOCK_READ_WRITE);
	std::memcpy(Destination, Pixels.GetData(), static_cast<size_t>(Pixels.Num()));
	BulkData.Unlock();
	// Comes after the unlock, once the first mip holds the new pixels.
	Texture->UpdateResource();
	return Texture;
}

bool FImageUtils::ExportRenderTarget2DAsPNG(UTextureRenderTarget2D* TexRT, TArray<uint8>& OutPNG)
{
	// Emptied first, so a failed export leaves no bytes from an earlier one.
	OutPNG.Reset();
	// A 4 by 4 target must hold 16 pixels. The zero test is separate because an empty 0 by 0
	// target would pass the size comparison.
	if (!TexRT || TexRT->GetPixels().Num() != TexRT->SizeX * TexRT->SizeY || TexRT->GetPixels().Num() == 0)
	{
		UE_LOG(LogTexture, Warning, TEXT("PNG export: no render target, or one without pixels"));
		return false;
	}
	IImageWrapperModule& ImageWrapperModule = FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper")));
	TSharedPtr<IImageWrapper> Wrapper = ImageWrapperModule.CreateImageWrapper(EImageFormat::PNG);
	const TArray<FColor>& Pixels = TexRT->GetPixels();
	// The size is given in bytes: 16 pixels of four-byte FColor make 64.
	if (!Wrapper || !Wrapper->SetRaw(Pixels.GetData(), int64(Pixels.Num()) * sizeof(FColor), TexRT->SizeX, TexRT->SizeY, ERGBFormat::BGRA, 8))
	{
		UE_LOG(LogTexture, Warning, TEXT("PNG export of %s failed"), *TexRT->GetName());
		return false;
	}
	const TArray64<uint8> Compressed = Wrapper->GetCompressed();
	// An empty result means the compression failed.
	if (Compressed.Num() == 0)
	{
		return false;
	}
	OutPNG.Append(Compressed.GetData(), static_cast<int32>(Compressed.Num()));
	return true;
}
