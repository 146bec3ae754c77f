#pragma once

#include "CoreMinimal.h"
#include "HostOptions.h"
#include "HostStageContext.h"

#include <memory>

class FHostEngineLoop;
struct FHostStage;

namespace QuorvaneLocal
{
	class LocalService;
}

/**
 * One headless session, what a visitor of the twin (or, with --editor, a developer in the editor) would see, printed
 * to the terminal: boots the engine, walks the session's table of stages, exits.
 */
class FHostSession
{
public:
	explicit FHostSession(const FHostOptions& InOptions);
	~FHostSession();

	/** Process exit code: 0 on success, non-zero with a message on failure. */
	int32 Run();

private:
	/** What both sessions start with: the project folder, the local service, the engine and the host's settings; false once it said why not. */
	bool Boot(FHostEngineLoop& Engine);
	bool PrepareProject(FString& OutError);
	bool StartLocalService(FString& OutError);
	void ApplyServiceSettings();
	/** Runs one stage; when it fails, the failed requests of the stage are added to the reason unless it names their cause. */
	bool RunJudged(const FHostStage& Stage, FString& OutError);

	FHostOptions Options;
	FHostStageContext Context;
	std::unique_ptr<QuorvaneLocal::LocalService> LocalService;
	FString ProjectDir;
	FHostSettingsOverrides::FService LocalServiceSettings;
};
