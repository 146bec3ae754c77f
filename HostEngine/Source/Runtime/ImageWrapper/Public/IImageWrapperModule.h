#pragma once

#include "CoreMinimal.h"
#include "IImageWrapper.h"
#include "Modules/ModuleInterface.h"

/** The "ImageWrapper" module: makes image wrappers and tells a file's format from its first bytes. */
class IImageWrapperModule : public IModuleInterface
{
public:
	/** A wrapper for the format; null for a format it cannot handle. */
	virtual TSharedPtr<IImageWrapper> CreateImageWrapper(const EImageFormat InFormat) = 0;
	/** The format of compressed bytes by their signature; Invalid when none matches. */
	virtual EImageFormat DetectImageFormat(const void* InCompressedData, int64 InCompressedSize) = 0;
};
