/*
 * Carries one write from pixels to file: check, load into the wrapper, encode, write atomically,
 * stopping at the first failure.
 */
#include "ImageWriteTask.h"
#include "AtomicFileWriter.h"
#include "ImageWriteQueueLog.h"

bool FImageWriteTask::RunTask()
{
	if (!PixelData || PixelData->Width <= 0 || PixelData->Height <= 0)
	{
		UE_LOG(LogImageWriteQueue, Error, TEXT("No pixels to write to '%s'"), *Filename);
		return false;
	}
	// A null wrapper means there is no encoder for the format. The omitted last argument declares
	// the rows tightly packed.
	if (!ImageWrapper || !ImageWrapper->SetRaw(PixelData->Pixels.GetData(), PixelData->Pixels.Num(), PixelData->Width, PixelData->Height, ERGBFormat::BGRA, 8))
	{
		UE_LOG(LogImageWriteQueue, Error, TEXT("Cannot encode the image for '%s'"), *Filename);
		return false;
	}
	const TArray64<uint8> Encoded = ImageWrapper->GetCompressed(CompressionQuality);
	if (Encoded.Num() == 0)
	{
		UE_LOG(LogImageWriteQueue, Error, TEXT("Cannot encode the image for '%s'"), *Filename);
		return false;
	}
	return HostEngine::Private::WriteFileAtomically(Filename, Encoded.GetData(), Encoded.Num(), bOverwriteFile);
}
