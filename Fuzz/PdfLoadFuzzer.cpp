// libFuzzer target over the SDK's page rendering: the input bytes are a cached PDF document, opened through the
// PDFium library the SDK module loads (the staged PDFiumCompat over poppler) and rendered page by page through the
// bitmap file into textures. Rendered at 2 ppi, so pages stay a few pixels wide and each input is quick.
#include "CoreMinimal.h"
#include "Engine/Texture2D.h"
#include "HAL/FileManager.h"
#include "HostEngineLoop.h"
#include "Logging/HostEngineLog.h"
#include "Misc/FileHelper.h"
#include "Misc/HostEnginePaths.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

#include "QuorvaneCommon/Media/QuorvanePdfPageRenderer.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{
	constexpr int32 FuzzPpi = 2;
	// The downloader's own default budget, so a crafted page count cannot exhaust the fuzzer's memory.
	constexpr int64 FuzzDocumentPixels = 256ll * 1000000;
	constexpr uint64_t InputsPerCollection = 200;

	struct FFuzzEngine
	{
		TUniquePtr<HostEngine::FScopedTempProjectDir> Project;
		FHostEngineLoop Loop;
		FString DocumentPath;
	};

	FFuzzEngine* GEngineState = nullptr;
	uint64_t GInputCount = 0;
	volatile int64_t GSink = 0;

	void ShutDownEngine()
	{
		if (GEngineState)
		{
			GEngineState->Loop.Exit();
			delete GEngineState;
			GEngineState = nullptr;
		}
	}
}

// poppler keeps fontconfig's parsed configuration for the life of the process; it is not a leak of the code under test.
extern "C" const char* __lsan_default_suppressions()
{
	return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Fatal);

	GEngineState = new FFuzzEngine;
	GEngineState->Project = MakeUnique<HostEngine::FScopedTempProjectDir>();
	const FString ProjectDir = GEngineState->Project->GetDir();
	for (const TCHAR* Folder : {TEXT("Config"), TEXT("Content"), TEXT("Saved"), TEXT("Tmp")})
	{
		std::filesystem::create_directories((ProjectDir / Folder).ToStdString());
	}
	// The page files go to a private folder below the temporary folder: keep them inside the project.
	setenv("TMPDIR", *(ProjectDir / TEXT("Tmp")), 1);
	GEngineState->DocumentPath = ProjectDir / TEXT("Saved/input.pdf");

	FHostEngineParams Params;
	Params.ProjectDir = ProjectDir;
	Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
	Params.Modules = {TEXT("QuorvaneSDK")};
	Params.bCreateGameWorld = false;
	if (!GEngineState->Loop.Init(Params))
	{
		std::fprintf(stderr, "PdfLoadFuzzer: the engine did not start with the QuorvaneSDK module\n");
		std::abort();
	}
	HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Fatal);
	std::atexit(ShutDownEngine);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const TArray<uint8> Bytes(Data, static_cast<int32>(Size));
	if (!FFileHelper::SaveArrayToFile(Bytes, *GEngineState->DocumentPath))
	{
		std::abort();
	}
	TArray<UTexture2D*> Pages;
	int64 DocumentPixels = 0;
	const bool bOpened = FQuorvanePdfPageRenderer::RenderDocument(GEngineState->DocumentPath, FuzzPpi, FuzzDocumentPixels, Pages,
		DocumentPixels) == EQuorvanePdfRenderResult::Rendered;
	for (UTexture2D* Page : Pages)
	{
		GSink = GSink + Page->GetSizeX() + Page->GetSizeY();
	}
	GSink = GSink + (bOpened ? 1 : 0);
	if (++GInputCount % InputsPerCollection == 0)
	{
		CollectGarbage();
	}
	return 0;
}
