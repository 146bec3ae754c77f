#include "ImageWriteTask.h"
#include "AtomicFileWriter.h"
#include "ImageWrapperFactory.h"
#include "ImageWriteQueueLog.h"

bool FImageWriteTask::RunTask()
{
	if (!PixelData || PixelData->Width <= 0 || PixelData->Height <= 0)
	{
		UE_LOG(LogImageWriteQueue, Error, TEXT("No pixels to write to '%s'"), *Filename);
		return false;
	}
	TSharedPtr<IImageWrapper> Wrapper = HostEngine::Private::CreateImageWrapper(Format);
	if (!Wrapper || !Wrapper->SetRaw(PixelData->Pixels.GetData(), PixelData->Pixels.Num(), PixelData->Width, PixelData->Height, ERGBFormat::BGRA, 8))
	{
		UE_LOG(LogImageWriteQueue, Error, TEXT("Cannot encode the image for '%s'"), *Filename);
		return false;
	}
	const TArray64<uint8> Encoded = Wrapper->GetCompressed(CompressionQuality);
	if (Encoded.Num() == 0)
	{
		UE_LOG(LogImageWriteQueue, Error, TEXT("Cannot encode the image for '%s'"), *Filename);
		return false;
	}
	return HostEngine::Private::WriteFileAtomically(Filename, Encoded.GetData(), Encoded.Num(), bOverwriteFile);
}
