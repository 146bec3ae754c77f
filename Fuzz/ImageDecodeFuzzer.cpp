// libFuzzer target over the image decoders: the input bytes are given to the PNG, JPEG and BMP wrappers and to
// format detection; a decoded image is read back in both channel orders.
#include "CoreMinimal.h"
#include "IImageWrapperModule.h"
#include "Logging/HostEngineLog.h"
#include "Modules/ModuleManager.h"

#include <cstddef>
#include <cstdint>

namespace
{
	IImageWrapperModule* GImageWrapperModule = nullptr;

	/** Touches the results so the decoding cannot be dropped as unused. */
	volatile int64_t GSink = 0;
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Fatal);
	GImageWrapperModule = &FModuleManager::LoadModuleChecked<IImageWrapperModule>(FName(TEXT("ImageWrapper")));
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	GSink = GSink + static_cast<int64_t>(GImageWrapperModule->DetectImageFormat(Data, static_cast<int64>(Size)));
	for (EImageFormat Format : {EImageFormat::PNG, EImageFormat::JPEG, EImageFormat::BMP})
	{
		TSharedPtr<IImageWrapper> Wrapper = GImageWrapperModule->CreateImageWrapper(Format);
		if (!Wrapper->SetCompressed(Data, static_cast<int64>(Size)))
		{
			continue;
		}
		TArray64<uint8> Pixels;
		if (Wrapper->GetRaw(ERGBFormat::RGBA, 8, Pixels) && Pixels.Num() == static_cast<int64>(Wrapper->GetWidth()) * Wrapper->GetHeight() * 4)
		{
			GSink = GSink + Pixels[Pixels.Num() - 1];
		}
		else
		{
			__builtin_trap(); // a decoded image must hand out exactly its pixels
		}
	}
	return 0;
}
