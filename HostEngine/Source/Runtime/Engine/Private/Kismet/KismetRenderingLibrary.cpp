/*
 * Creates 2D render targets, reads single pixels from them, exports them as PNG files and imports
 * image files as textures. Image coding is left to FImageUtils; the code here checks sizes, picks
 * owners and logs failures.
 */
#include "Kismet/KismetRenderingLibrary.h"
#include "ImageUtils.h"
#include "Engine/TextureRenderTarget2D.h"
#include "EngineLog.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

UTexture2D* UKismetRenderingLibrary::ImportFileAsTexture2D(UObject* WorldContextObject, const FString& Filename)
{
	return FImageUtils::ImportFileAsTexture2D(Filename);
}

UTextureRenderTarget2D* UKismetRenderingLibrary::CreateRenderTarget2D(UObject* WorldContextObject, int32 Width, int32 Height,
	ETextureRenderTargetFormat Format, FLinearColor ClearColor, bool bAutoGenerateMipMaps)
{
	// Checked before anything is allocated. Both limits are inclusive, so 1 and
	// MaxRenderTargetDimension are accepted.
	if (Width <= 0 || Height <= 0 || Width > UTextureRenderTarget2D::MaxRenderTargetDimension || Height > UTextureRenderTarget2D::MaxRenderTargetDimension)
	{
		UE_LOG(LogEngine, Warning, TEXT("CreateRenderTarget2D: invalid size %d x %d"), Width, Height);
		return nullptr;
	}
	UTextureRenderTarget2D* Target = NewObject<UTextureRenderTarget2D>(WorldContextObject ? WorldContextObject : GetTransientPackage());
	// Format and clear colour are set before InitAutoFormat, which receives only the size. The
	// clear follows it because it needs the initialized target.
	Target->RenderTargetFormat = Format;
	Target->ClearColor = ClearColor;
	Target->InitAutoFormat(Width, Height);
	Target->ClearToColor(ClearColor);
	return Target;
}

FColor UKismetRenderingLibrary::ReadRenderTargetPixel(UObject* WorldContextObject, UTextureRenderTarget2D* TextureRenderTarget, int32 X, int32 Y)
{
	// Without a target the answer is transparent black, which a caller can't tell from a real
	// pixel of that colour.
	return TextureRenderTarget ? TextureRenderTarget->GetPixel(X, Y) : FColor(0, 0, 0, 0);
}

void UKismetRenderingLibrary::ExportRenderTarget(UObject* WorldContextObject, UTextureRenderTarget2D* TextureRenderTarget, const FString& FilePath, const FString& FileName)
{
	TArray<uint8> Png;
	const FString FullPath = FPaths::Combine(FilePath, FileName);
	// The file is written only after the encoding succeeds, so a failed encoding leaves an
	// existing file untouched.
	if (!FImageUtils::ExportRenderTarget2DAsPNG(TextureRenderTarget, Png) || !FFileHelper::SaveArrayToFile(Png, *FullPath))
	{
		UE_LOG(LogEngine, Warning, TEXT("ExportRenderTarget: could not write %s"), *FullPath);
	}
}
