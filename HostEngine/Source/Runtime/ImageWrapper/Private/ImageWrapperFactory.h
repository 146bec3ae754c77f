#pragma once

#include "CoreMinimal.h"
#include "IImageWrapper.h"

namespace HostEngine::Private
{
	/** The module's factory, callable from any thread (the image write queue encodes on its worker). */
	TSharedPtr<IImageWrapper> CreateImageWrapper(EImageFormat Format);
	EImageFormat DetectImageFormat(const void* Data, int64 Size);
}
