/*
 * Turns a texture export request into an image write task and either queues it or runs it on the
 * spot. The pixels are copied into the task before the call returns, so the worker never touches
 * the texture. A failed preparation leaves the task without pixels or encoder; it still takes the
 * usual path, where RunTask returns false and the completion reports it.
 */
#include "ImageWriteBlueprintLibrary.h"
#include "IImageWrapperModule.h"
#include "Engine/Texture2D.h"
#include "ImageWriteQueue.h"
#include "ImageWriteQueueLog.h"
#include "Modules/ModuleManager.h"

#include <cstring>

namespace
{
	EImageFormat ToImageFormat(EDesiredImageFormat Format)
	{
		switch (Format)
		{
		case EDesiredImageFormat::PNG: return EImageFormat::PNG;
		case EDesiredImageFormat::JPG: return EImageFormat::JPEG;
		case EDesiredImageFormat::BMP: return EImageFormat::BMP;
		// CreateImageWrapper returns null for this, which RunTask then reports as a failure.
		default: return EImageFormat::Invalid;
		}
	}

	/** A copy of the texture's first mip as 8-bit BGRA; null (logged) when it has no such pixels. */
	TUniquePtr<FImagePixelData> CopyPixels(UTexture* Texture)
	{
		UTexture2D* Texture2D = Cast<UTexture2D>(Texture);
		const FTexturePlatformData* PlatformData = Texture2D ? Texture2D->GetPlatformData() : nullptr;
		if (PlatformData == nullptr || PlatformData->Mips.IsEmpty())
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("ExportToDisk: no texture with pixels was given"));
			return nullptr;
		}
		const EPixelFormat Format = PlatformData->PixelFormat;
		if (Format != PF_B8G8R8A8 && Format != PF_R8G8B8A8)
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("ExportToDisk: pixel format %d of '%s' cannot be written"), static_cast<int32>(Format), *Texture->GetName());
			return nullptr;
		}
		const FTexture2DMipMap& Mip = PlatformData->Mips[0];
		// Four bytes per pixel, widened to 64 bits before multiplying; 1920 x 1080 needs 8294400.
		const int64 Bytes = static_cast<int64>(Mip.SizeX) * Mip.SizeY * 4;
		if (Mip.SizeX <= 0 || Mip.SizeY <= 0 || Mip.BulkData.GetBulkDataSize() < Bytes)
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("ExportToDisk: '%s' has no pixels"), *Texture->GetName());
			return nullptr;
		}
		const uint8* Source = static_cast<const uint8*>(Mip.BulkData.LockReadOnly());
		if (Source == nullptr)
		{
			UE_LOG(LogImageWriteQueue, Error, TEXT("ExportToDisk: the pixels of '%s' cannot be read"), *Texture->GetName());
			return nullptr;
		}
		TUniquePtr<FImagePixelData> PixelData = MakeUnique<FImagePixelData>();
		PixelData->Width = Mip.SizeX;
		PixelData->Height = Mip.SizeY;
		PixelData->Pixels.SetNumUninitialized(static_cast<int32>(Bytes));
		uint8* Destination = PixelData->Pixels.GetData();
		if (Format == PF_B8G8R8A8)
		{
			std::memcpy(Destination, Source, static_cast<size_t>(Bytes));
		}
		else
		{
			for (int64 Index = 0; Index < Bytes; Index += 4)
			{
				// Swaps red and blue: RGBA bytes 10, 20, 30, 40 become BGRA 30, 20, 10, 40.
				Destination[Index] = Source[Index + 2];
				Destination[Index + 1] = Source[Index + 1];
				Destination[Index + 2] = Source[Index];
				Destination[Index + 3] = Source[Index + 3];
			}
		}
		// Pairs with LockReadOnly above; there is no return between a successful lock and this
		// line.
		Mip.BulkData.Unlock();
		return PixelData;
	}
}

void UImageWriteBlueprintLibrary::ExportToDisk(UTexture* Texture, const FString& Filename, const FImageWriteOptions& Options)
{
	TUniquePtr<FImageWriteTask> Task = MakeUnique<FImageWriteTask>();
	Task->Filename = Filename;
	Task->Format = ToImageFormat(Options.Format);
	Task->CompressionQuality = Options.CompressionQuality;
	Task->bOverwriteFile = Options.bOverwriteFile;
	// The encoder is made here, on the calling thread, because RunTask may run on the worker.
	Task->ImageWrapper = FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper"))).CreateImageWrapper(Task->Format);
	// A task without pixels fails in RunTask, so the caller hears of the failure like any other.
	Task->PixelData = CopyPixels(Texture);
	// Captures copies of both callbacks, since Options is a reference that may be gone when a
	// queued write finishes.
	Task->OnCompleted = [OnComplete = Options.OnComplete, NativeOnComplete = Options.NativeOnComplete](bool bSuccess)
	{
		OnComplete.ExecuteIfBound(bSuccess);
		if (NativeOnComplete)
		{
			NativeOnComplete(bSuccess);
		}
	};

	if (Options.bAsync)
	{
		FModuleManager::LoadModuleChecked<IImageWriteQueueModule>(FName(TEXT("ImageWriteQueue"))).GetWriteQueue().Enqueue(MoveTemp(Task));
	}
	else
	{
		// Runs on the calling thread, so the completion arrives before ExportToDisk returns and
		// the write does not wait for queued ones.
		const bool bSuccess = Task->RunTask();
		Task->OnCompleted(bSuccess);
	}
}
