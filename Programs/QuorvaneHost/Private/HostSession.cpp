/*
 * Takes one session from its options to a process exit code: selects the stages, boots, runs them
 * in order until one fails, then takes everything down. Boot prepares the project folder and the
 * local service first, because the engine needs the folder and the settings need the service's
 * addresses. Context carries the credentials, the overrides and the request ledger from stage to
 * stage. Exit code 2 means the stage selection was refused, 1 that boot or a stage failed.
 */
#include "HostSession.h"

#include "HostConsole.h"
#include "HostStageTable.h"

#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HostEngineLoop.h"
#include "Misc/Paths.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneLocal/LocalService.h"

#include <cstdio>

// Context is built from the member copy, not from the argument. Members initialise in declaration
// order, so Options must stay declared before Context.
FHostSession::FHostSession(const FHostOptions& InOptions) : Options(InOptions), Context(Options) {}

// Defined here because the unique_ptr needs the complete LocalService type to delete it, and the
// header only declares the name.
FHostSession::~FHostSession() = default;

int32 FHostSession::Run()
{
	TArray<const FHostStage*> Stages;
	FString Error;
	// Checked before anything starts, so a refused selection ends the run without a boot.
	if (!HostStageTable::Select(HostStageTable::Of(Options.bEditor), Options.Stages, Options.bDeveloper, Stages, Error))
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n", *Error);
		return 2;
	}
	FHostEngineLoop Engine;
	if (!Boot(Engine))
	{
		return 1;
	}
	bool bOk = true;
	for (const FHostStage* Stage : Stages)
	{
		// A failure skips the later stages but not the teardown below; Error holds the reason
		// until that is done.
		if (!RunJudged(*Stage, Error))
		{
			bOk = false;
			break;
		}
	}
	// The ledger's destructor unbinds it from the HTTP manager, so it goes while the engine is
	// still up. The local service stops after the engine, which may still be talking to it.
	Context.Requests.Reset();
	Engine.Exit();
	if (LocalService)
	{
		LocalService->Stop();
		LocalService.reset();
	}
	if (!bOk)
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n", *HostConsole::Escaped(Error));
		return 1;
	}
	HostConsole::PrintLine(FString());
	HostConsole::PrintLine(Options.bEditor ? TEXT("Editor session finished.") : TEXT("Session finished."));
	return 0;
}

bool FHostSession::Boot(FHostEngineLoop& Engine)
{
	FString Error;
	if (!PrepareProject(Error) || (Options.UsesLocalService() && !StartLocalService(Error)))
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n", *Error);
		return false;
	}
	Context.Credentials.SetUserEmail(Options.UserEmail);

	FHostEngineParams Params;
	Params.ProjectDir = ProjectDir;
	Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
	Params.Modules.Add(TEXT("QuorvaneSDK"));
	Params.Modules.Add(TEXT("QuorvanePro"));
	Params.Modules.Add(TEXT("QuorvaneProUI"));
	if (Options.bEditor)
	{
		Params.Modules.Add(TEXT("QuorvaneProEditor"));
		Params.bIsEditor = true;
		Params.bCreateGameWorld = false;
	}
	else
	{
		// The twin's input: the local players' Enhanced Input subsystem comes with the plug-in's module.
		Params.Modules.Add(TEXT("EnhancedInput"));
		Params.bCreateGameWorld = true;
	}
	if (!Engine.Init(Params))
	{
		std::fprintf(stderr, "QuorvaneHost: the %s did not start (see the log above)\n", Options.bEditor ? "editor" : "engine");
		return false;
	}
	// Created after Init, because its constructor binds to the HTTP manager, and before the
	// settings and the user context, so that requests started by those are recorded too.
	Context.Requests = MakeUnique<FHostServiceRequests>(Context.Failures);

	for (const FString& Assignment : Options.ConsoleVariables)
	{
		FString Name, Value;
		// "Name=Value" is run as the console line "Name Value". Split cuts at the first equals
		// sign, so a value may contain further ones.
		Assignment.Split(TEXT("="), &Name, &Value);
		HostEngine::ExecuteConsoleCommand(*(Name + TEXT(" ") + Value));
	}
	if (Options.bEditor)
	{
		HostConsole::PrintLine(TEXT("The headless editor has started."));
	}
	// The service roots and key are put in place before the user context below is ensured.
	ApplyServiceSettings();
	if (!Options.bEditor)
	{
		if (UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get())
		{
			Subsystem->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
		}
	}
	return true;
}

bool FHostSession::RunJudged(const FHostStage& Stage, FString& OutError)
{
	const FHostServiceRequests& Requests = *Context.Requests;
	// Limits the search below to requests that ended during this stage.
	const int32 Mark = Requests.Mark();
	if (Stage.Run(Context, OutError))
	{
		return true;
	}
	// A stage that fails because the service did names the request's cause, told by the stage or added here.
	const TArray<FHostServiceRequests::FEnded>& Ended = Requests.GetEnded();
	bool bFailed = false;
	for (int32 Index = Mark; Index < Ended.Num(); ++Index)
	{
		if (!Ended[Index].Failure.IsEmpty())
		{
			// One match is enough to leave the reason unchanged. If it already reads "saving
			// failed: POST /configurator/save: HTTP 500", it contains that request's "HTTP 500",
			// and appending the list would say the same twice.
			if (OutError.Contains(Ended[Index].Failure, ESearchCase::CaseSensitive))
			{
				return false;
			}
			bFailed = true;
		}
	}
	if (bFailed)
	{
		OutError += TEXT(" (failed requests: ") + Requests.DescribeFailuresSince(Mark) + TEXT(")");
	}
	return false;
}

bool FHostSession::PrepareProject(FString& OutError)
{
	ProjectDir = Options.ProjectDir.IsEmpty() ? FPaths::Combine(Options.OutputDir, TEXT("HostProject")) : Options.ProjectDir;
	ProjectDir = FPaths::ConvertRelativePathToFull(ProjectDir);
	// The last argument creates missing parent folders as well; a folder that already exists is no
	// failure.
	if (!IFileManager::Get().MakeDirectory(*FPaths::Combine(ProjectDir, TEXT("Config")), true))
	{
		OutError = FString::Printf(TEXT("cannot create the project folder %s"), *ProjectDir);
		return false;
	}
	// The session's own project gets the sample project's engine settings (the "UnitVolume" collision profile) the
	// first time; a project given with --project keeps its config files as they are.
	const FString EngineIni = FPaths::Combine(ProjectDir, TEXT("Config"), TEXT("DefaultEngine.ini"));
	// Copy takes the destination first. A file left by an earlier run in the same output folder is
	// kept, along with whatever it has gained since.
	if (Options.ProjectDir.IsEmpty() && !FPaths::FileExists(EngineIni) &&
		IFileManager::Get().Copy(*EngineIni, *FPaths::Combine(TEXT(QV_SAMPLE_PROJECT_CONFIG_DIR), TEXT("DefaultEngine.ini"))) != COPY_OK)
	{
		OutError = FString::Printf(TEXT("cannot write %s"), *EngineIni);
		return false;
	}
	return true;
}

bool FHostSession::StartLocalService(FString& OutError)
{
	QuorvaneLocal::ServiceOptions ServiceOptions;
	ServiceOptions.DataDir = QV_LOCAL_SERVICE_DATA_DIR;
	ServiceOptions.bHttps = true;
	ServiceOptions.CertFile = QV_TEST_CERT_FILE;
	ServiceOptions.KeyFile = QV_TEST_KEY_FILE;
	LocalService = std::make_unique<QuorvaneLocal::LocalService>(ServiceOptions);
	std::string Reason;
	if (!LocalService->Start(&Reason))
	{
		OutError = FString::Printf(TEXT("the local service did not start: %s"), Reason.c_str());
		return false;
	}
	// Kept in a member because the engine is not up yet; ApplyServiceSettings hands these values
	// on after Init.
	LocalServiceSettings.ApiRoot = LocalService->ApiRoot().c_str();
	LocalServiceSettings.CdnRoot = LocalService->CdnRoot().c_str();
	LocalServiceSettings.CaBundle = QV_TEST_CA_FILE;
	// Calling front() on an empty list is undefined, hence the test. An empty key makes Apply
	// leave the project's own key in place.
	LocalServiceSettings.SessionApiKey = LocalService->ApiKeys().empty() ? FString() : FString(LocalService->ApiKeys().front().c_str());
	TArray<FHostCredentials::FAccount> Accounts;
	for (const QuorvaneLocal::SampleUser& User : LocalService->Users())
	{
		Accounts.Add({FString(User.Email), FString(User.Password), User.bDeveloper});
	}
	Context.Credentials.SetSampleAccounts(MoveTemp(Accounts));
	HostConsole::PrintLine(FString::Printf(TEXT("Local service listening: API %s, CDN %s"), *LocalServiceSettings.ApiRoot, *LocalServiceSettings.CdnRoot));
	return true;
}

void FHostSession::ApplyServiceSettings()
{
	FHostSettingsOverrides::FService Service;
	if (Options.UsesLocalService())
	{
		Service = LocalServiceSettings;
	}
	else
	{
		// SessionApiKey stays empty on this path, so the project's key is the one used.
		Service.ApiRoot = Options.ApiRoot;
		Service.CdnRoot = Options.CdnRoot;
		Service.CaBundle = Options.CaBundle;
	}
	// The session keeps a request log in its output folder; credentials are masked in it.
	const FString LogDir = FPaths::ConvertRelativePathToFull(FPaths::Combine(Options.OutputDir, TEXT("RequestLog")));
	// The last argument protects the project's config files. It is true only for a local service
	// combined with a folder given in the options; the session's own HostProject folder is written
	// to normally.
	Context.Overrides.Apply(Service, LogDir, Options.UsesLocalService() && !Options.ProjectDir.IsEmpty());
	// Removes what an earlier run with the same output folder left under this name.
	IFileManager::Get().Delete(*FPaths::Combine(LogDir, TEXT("LogQuorvaneHttpPetition.txt")));
}
