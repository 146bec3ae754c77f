/*
 * Creates the wrapper for a given image format and recognizes a format from the first bytes of its
 * data. The logic sits in two free functions that keep no mutable state, which code inside the
 * module can call directly; the module class only forwards to them.
 */
#include "IImageWrapperModule.h"
#include "BmpImageWrapper.h"
#include "ImageWrapperFactory.h"
#include "ImageWrapperLog.h"
#include "JpegImageWrapper.h"
#include "Modules/ModuleManager.h"
#include "PngImageWrapper.h"

#include <cstring>

namespace HostEngine::Private
{
	TSharedPtr<IImageWrapper> CreateImageWrapper(EImageFormat Format)
	{
		switch (Format)
		{
		case EImageFormat::PNG: return MakeShared<FPngImageWrapper>();
		case EImageFormat::JPEG: return MakeShared<FJpegImageWrapper>();
		case EImageFormat::BMP: return MakeShared<FBmpImageWrapper>();
		// Formats without a wrapper here, Invalid included, yield null, so callers must check the
		// pointer.
		default:
			UE_LOG(LogImageWrapper, Warning, TEXT("No image wrapper for format %d"), static_cast<int32>(Format));
			return nullptr;
		}
	}

	// Only the leading signature is compared, so a match does not promise that the data will
	// decode. Each size test comes before its comparison to keep short input from being read past
	// its end.
	EImageFormat DetectImageFormat(const void* Data, int64 Size)
	{
		static constexpr uint8 PngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
		static constexpr uint8 JpegSignature[] = {0xFF, 0xD8, 0xFF};
		const uint8* Bytes = static_cast<const uint8*>(Data);
		if (Bytes == nullptr || Size <= 0)
		{
			return EImageFormat::Invalid;
		}
		if (Size >= static_cast<int64>(sizeof(PngSignature)) && std::memcmp(Bytes, PngSignature, sizeof(PngSignature)) == 0)
		{
			return EImageFormat::PNG;
		}
		if (Size >= static_cast<int64>(sizeof(JpegSignature)) && std::memcmp(Bytes, JpegSignature, sizeof(JpegSignature)) == 0)
		{
			return EImageFormat::JPEG;
		}
		if (Size >= 2 && Bytes[0] == 'B' && Bytes[1] == 'M')
		{
			return EImageFormat::BMP;
		}
		return EImageFormat::Invalid;
	}
}

class FImageWrapperModule : public IImageWrapperModule
{
public:
	virtual TSharedPtr<IImageWrapper> CreateImageWrapper(const EImageFormat InFormat) override
	{
		// The qualified name is needed: unqualified, the call would find this method itself and
		// recurse.
		return HostEngine::Private::CreateImageWrapper(InFormat);
	}

	virtual EImageFormat DetectImageFormat(const void* InCompressedData, int64 InCompressedSize) override
	{
		return HostEngine::Private::DetectImageFormat(InCompressedData, InCompressedSize);
	}
};

IMPLEMENT_MODULE(FImageWrapperModule, ImageWrapper);
