// libFuzzer target over the SDK's reply decoding: the input bytes are a reply body, decoded into the SDK's JSON
// object, read into the reply envelope, and its "content" converted into the unit, unit-group and project records; the
// body is also read in one pass into the unit listing's record.
#include "CoreMinimal.h"
#include "HostEngineLoop.h"
#include "JsonObjectConverter.h"
#include "Logging/HostEngineLog.h"
#include "Misc/HostEnginePaths.h"
#include "UObject/UObjectGlobals.h"

#include "QuorvaneAPI/DataModels/QuorvaneReplyRecords.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneRequestModels.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace
{
	/** Inputs between two garbage collections (each input leaves a few UObjects behind). */
	constexpr uint64_t InputsPerCollection = 2000;

	/** The engine and its temporary project, alive for the whole fuzzing session. */
	struct FFuzzEngine
	{
		TUniquePtr<HostEngine::FScopedTempProjectDir> Project;
		FHostEngineLoop Loop;
	};

	FFuzzEngine* GEngineState = nullptr;
	uint64_t GInputCount = 0;

	void ShutDownEngine()
	{
		if (GEngineState)
		{
			GEngineState->Loop.Exit();
			delete GEngineState;
			GEngineState = nullptr;
		}
	}

	/** Touches the records so the conversions cannot be dropped as unused. */
	volatile int64_t GSink = 0;
}

extern "C" int LLVMFuzzerInitialize(int* Argc, char*** Argv)
{
	HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Fatal);

	GEngineState = new FFuzzEngine;
	GEngineState->Project = MakeUnique<HostEngine::FScopedTempProjectDir>();
	const FString ProjectDir = GEngineState->Project->GetDir();
	for (const TCHAR* Folder : {TEXT("Config"), TEXT("Content"), TEXT("Saved")})
	{
		std::filesystem::create_directories((ProjectDir / Folder).ToStdString());
	}

	FHostEngineParams Params;
	Params.ProjectDir = ProjectDir;
	Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
	Params.Modules = {TEXT("QuorvaneSDK")};
	Params.bCreateGameWorld = false;
	if (!GEngineState->Loop.Init(Params))
	{
		std::fprintf(stderr, "ReplyDecodeFuzzer: the engine did not start with the QuorvaneSDK module\n");
		std::abort();
	}
	// Start-up may have re-read the environment's verbosity: keep the console quiet while fuzzing.
	HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Fatal);
	std::atexit(ShutDownEngine);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	const FString Body(std::string_view(reinterpret_cast<const char*>(Data), Size));

	UQuorvaneJsonObject* Reply = UQuorvaneJsonObject::ConstructJsonObject();
	Reply->DecodeJson(Body);

	const FQuorvaneError Envelope(Reply);
	const FResultUnit Units = UQuorvaneUtilsCommon::ToDataStruct<FResultUnit>(Envelope.content);
	const FResultUnitGroup UnitGroups = UQuorvaneUtilsCommon::ToDataStruct<FResultUnitGroup>(Envelope.content);
	const FResultProjectData Projects = FResultProjectData::ParseProjectDataList(Envelope.content);
	// The one-pass read of a whole text into records, as unit listings are read.
	FResultUnit UnitsRead;
	const bool bRead = FJsonObjectConverter::JsonObjectStringToUStruct(Body, &UnitsRead);

	GSink = GSink + Envelope.code + Envelope.message.Len() + Units.data.Num() + Units.results + UnitGroups.data.Num()
		+ Projects.data.Num() + UnitsRead.data.Num() + (bRead ? 1 : 0);

	if (++GInputCount % InputsPerCollection == 0)
	{
		CollectGarbage();
	}
	return 0;
}
