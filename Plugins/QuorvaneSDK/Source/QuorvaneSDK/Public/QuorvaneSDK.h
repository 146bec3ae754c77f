#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleInterface.h"

/** The SDK module: loads PDFium from the plug-in's binaries when the engine starts the module. */
class QUORVANESDK_API FQuorvaneSDKModule : public IModuleInterface
{
public:
	virtual void StartupModule() override;
	virtual void ShutdownModule() override;

	/** The loaded PDFium library, or null when none could be loaded. */
	void* GetPdfiumHandle() const { return PdfiumHandle; }

	/** Where the module looks for PDFium, below the plug-in's base folder. */
	static FString GetPdfiumLibraryPath(const FString& PluginBaseDir);

private:
	void* PdfiumHandle = nullptr;
};
