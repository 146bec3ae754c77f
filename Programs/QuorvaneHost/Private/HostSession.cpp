#include "HostSession.h"

#include "HostConsole.h"
#include "HostConverterToolStage.h"
#include "HostConfiguratorLevelStage.h"
#include "HostConfiguratorStage.h"
#include "HostDeveloperPanelStage.h"
#include "HostCameraTourStage.h"
#include "HostEditorContentStage.h"
#include "HostEditorStage.h"
#include "HostSpotTourStage.h"
#include "HostInputStage.h"
#include "HostLevelStage.h"
#include "HostMediaStage.h"
#include "HostMinimapStage.h"
#include "HostProjectTreeStage.h"
#include "HostScreensStage.h"
#include "HostSettingsStage.h"
#include "HostStyleStage.h"
#include "HostRequestOutcome.h"
#include "HostUnitVolumesStage.h"
#include "HostUserStage.h"
#include "HostWidgetsStage.h"

#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HostEngineLoop.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneLocal/LocalService.h"
#include "QuorvaneSDK.h"
#include "UObject/Package.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
	std::unique_ptr<QuorvaneLocal::LocalService> GLocalService;

	using HostConsole::Escaped;
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	/** Text of several lines (a file, a pretty-printed reply), each line escaped. */
	void PrintLines(const FString& Text)
	{
		TArray<FString> Lines;
		Text.ParseIntoArray(Lines, TEXT("\n"), false);
		for (const FString& Line : Lines)
		{
			PrintLine(Escaped(Line));
		}
	}

	FString ConsoleValue(const TCHAR* Name)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
		return Variable ? Variable->GetString() : FString(TEXT("(not registered)"));
	}
}

int32 FHostSession::Run()
{
	FString Error;
	if (Options.bEditor)
	{
		return RunEditor();
	}
	if (!PrepareProject(Error) || (Options.UsesLocalService() && !StartLocalService(Error)))
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n", *Error);
		return 1;
	}

	FHostEngineParams Params;
	Params.ProjectDir = ProjectDir;
	Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
	Params.Modules.Add(TEXT("QuorvaneSDK"));
	Params.Modules.Add(TEXT("QuorvanePro"));
	Params.Modules.Add(TEXT("QuorvaneProUI"));
	// The twin's input: the local players' Enhanced Input subsystem comes with the plug-in's module.
	Params.Modules.Add(TEXT("EnhancedInput"));
	Params.bCreateGameWorld = true;

	FHostEngineLoop Engine;
	if (!Engine.Init(Params))
	{
		std::fprintf(stderr, "QuorvaneHost: the engine did not start (see the log above)\n");
		return 1;
	}
	Requests = MakeUnique<FHostServiceRequests>(Failures);

	for (const FString& Assignment : Options.ConsoleVariables)
	{
		FString Name, Value;
		Assignment.Split(TEXT("="), &Name, &Value);
		HostEngine::ExecuteConsoleCommand(*(Name + TEXT(" ") + Value));
	}

	ApplyServiceSettings();
	PrintModuleAndSettings();

	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	if (Subsystem)
	{
		Subsystem->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
	}

	const auto Stage = [this, &Error](const TFunction<bool()>& RunStage) { return RunJudged(RunStage, Error); };
	const bool bOk = Stage([&] { return RunGuestToken(Error); }) && Stage([&] { return PrintProjectUnits(Error); })
		&& Stage([&] { return RunProjectTree(Error); }) && Stage([&] { return RunMedia(Error); }) && Stage([&] { return RunVisitor(Error); })
		&& (!Options.bDeveloper || Stage([&] { return RunDeveloper(Error); })) && Stage([&] { return RunSampleLevelStage(Error); })
		&& Stage([&] { return RunSampleInputStage(FPaths::Combine(QV_HOST_DATA_DIR, TEXT("SampleVisitInput.json")), Error); })
		&& Stage([&] { return RunCameraTourStage(Error); }) && Stage([&] { return RunSpotTourStage(Options.OutputDir, Error); })
		&& Stage([&] { return RunConfiguratorLevel(Error); }) && Stage([&] { return RunStyleStage(Options.OutputDir, Error); })
		&& Stage([&] { return RunSettingsStage(Options.OutputDir, Error); })
		&& Stage([&] { return RunWidgetsStage(MediaImages.IsEmpty() ? nullptr : &MediaImages[0], Options.OutputDir, Error); })
		&& Stage([&] { return RunScreens(Error); });
	Requests.Reset();
	Engine.Exit();
	if (GLocalService)
	{
		GLocalService->Stop();
		GLocalService.reset();
	}
	if (!bOk)
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n", *Escaped(Error));
		return 1;
	}
	PrintLine(FString());
	PrintLine(TEXT("Session finished."));
	return 0;
}

int32 FHostSession::RunEditor()
{
	FString Error;
	if (!PrepareProject(Error) || (Options.UsesLocalService() && !StartLocalService(Error)))
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n", *Error);
		return 1;
	}
	FHostEngineParams Params;
	Params.ProjectDir = ProjectDir;
	Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
	Params.Modules.Add(TEXT("QuorvaneSDK"));
	Params.Modules.Add(TEXT("QuorvanePro"));
	Params.Modules.Add(TEXT("QuorvaneProUI"));
	Params.Modules.Add(TEXT("QuorvaneProEditor"));
	Params.bIsEditor = true;
	Params.bCreateGameWorld = false;
	FHostEngineLoop Engine;
	if (!Engine.Init(Params))
	{
		std::fprintf(stderr, "QuorvaneHost: the editor did not start (see the log above)\n");
		return 1;
	}
	Requests = MakeUnique<FHostServiceRequests>(Failures);
	PrintLine(TEXT("The headless editor has started."));
	ApplyServiceSettings();
	const auto Stage = [this, &Error](const TFunction<bool()>& RunStage) { return RunJudged(RunStage, Error); };
	const bool bOk = Stage([&] { return RunEditorStage(Error); }) && Stage([&] { return RunEditorDeveloper(Error); })
		&& Stage([&] { return RunDeveloperPanel(Error); }) && Stage([&] { return RunConverterToolStage(Options.OutputDir, Error); });
	Requests.Reset();
	Engine.Exit();
	if (GLocalService)
	{
		GLocalService->Stop();
		GLocalService.reset();
	}
	if (!bOk)
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n", *Escaped(Error));
		return 1;
	}
	PrintLine(FString());
	PrintLine(TEXT("Editor session finished."));
	return 0;
}

bool FHostSession::RunJudged(const TFunction<bool()>& RunStage, FString& OutError) const
{
	const int32 Mark = Requests->Mark();
	if (RunStage())
	{
		return true;
	}
	// A stage that fails because the service did names the request's cause, told by the stage or added here.
	const TArray<FHostServiceRequests::FEnded>& Ended = Requests->GetEnded();
	bool bFailed = false;
	for (int32 Index = Mark; Index < Ended.Num(); ++Index)
	{
		if (!Ended[Index].Failure.IsEmpty())
		{
			if (OutError.Contains(Ended[Index].Failure, ESearchCase::CaseSensitive))
			{
				return false;
			}
			bFailed = true;
		}
	}
	if (bFailed)
	{
		OutError += TEXT(" (failed requests: ") + Requests->DescribeFailuresSince(Mark) + TEXT(")");
	}
	return false;
}

bool FHostSession::RunDeveloperPanel(FString& OutError)
{
	FString Email, Password;
	return FindCredentials(true, Email, Password, OutError) && RunDeveloperPanelStage(*Requests, Email, Password, Overrides, Options.OutputDir, OutError);
}

bool FHostSession::PrepareProject(FString& OutError)
{
	ProjectDir = Options.ProjectDir.IsEmpty() ? FPaths::Combine(Options.OutputDir, TEXT("HostProject")) : Options.ProjectDir;
	ProjectDir = FPaths::ConvertRelativePathToFull(ProjectDir);
	if (!IFileManager::Get().MakeDirectory(*FPaths::Combine(ProjectDir, TEXT("Config")), true))
	{
		OutError = FString::Printf(TEXT("cannot create the project folder %s"), *ProjectDir);
		return false;
	}
	// The session's own project gets the sample project's engine settings (the "UnitVolume" collision profile) the
	// first time; a project given with --project keeps its config files as they are.
	const FString EngineIni = FPaths::Combine(ProjectDir, TEXT("Config"), TEXT("DefaultEngine.ini"));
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
	GLocalService = std::make_unique<QuorvaneLocal::LocalService>(ServiceOptions);
	std::string Reason;
	if (!GLocalService->Start(&Reason))
	{
		OutError = FString::Printf(TEXT("the local service did not start: %s"), Reason.c_str());
		return false;
	}
	LocalApiRoot = GLocalService->ApiRoot().c_str();
	LocalCdnRoot = GLocalService->CdnRoot().c_str();
	LocalCaBundle = QV_TEST_CA_FILE;
	ApiKeyForLocalService = GLocalService->ApiKeys().empty() ? FString() : FString(GLocalService->ApiKeys().front().c_str());
	PrintLine(FString::Printf(TEXT("Local service listening: API %s, CDN %s"), *LocalApiRoot, *LocalCdnRoot));
	return true;
}

void FHostSession::ApplyServiceSettings()
{
	FHostSettingsOverrides::FService Service;
	if (Options.UsesLocalService())
	{
		Service.ApiRoot = LocalApiRoot;
		Service.CdnRoot = LocalCdnRoot;
		Service.CaBundle = LocalCaBundle;
		Service.SessionApiKey = ApiKeyForLocalService;
	}
	else
	{
		Service.ApiRoot = Options.ApiRoot;
		Service.CdnRoot = Options.CdnRoot;
		Service.CaBundle = Options.CaBundle;
	}
	// The session keeps a request log in its output folder; credentials are masked in it.
	const FString LogDir = FPaths::ConvertRelativePathToFull(FPaths::Combine(Options.OutputDir, TEXT("RequestLog")));
	Overrides.Apply(Service, LogDir, Options.UsesLocalService() && !Options.ProjectDir.IsEmpty());
	IFileManager::Get().Delete(*FPaths::Combine(LogDir, TEXT("LogQuorvaneHttpPetition.txt")));
}

void FHostSession::PrintModuleAndSettings() const
{
	PrintSection(TEXT("Module"));
	const FQuorvaneSDKModule* Module = FModuleManager::GetModulePtr<FQuorvaneSDKModule>(TEXT("QuorvaneSDK"));
	PrintLine(FString::Printf(TEXT("QuorvaneSDK: %s"), Module ? TEXT("started") : TEXT("not loaded")));
	PrintLine(FString::Printf(TEXT("PDFium: %s"), Module && Module->GetPdfiumHandle() ? TEXT("loaded") : TEXT("not available (PDF pages cannot be rendered)")));

	PrintSection(TEXT("Settings (DefaultQuorvane.ini)"));
	const UQuorvaneSDKSettings* Settings = GetDefault<UQuorvaneSDKSettings>();
	PrintLine(FString::Printf(TEXT("Project API key: %s"), Settings->ProjectApiKey.IsEmpty() ? TEXT("not set") : TEXT("set (hidden)")));
	PrintLine(FString::Printf(TEXT("Request log: %s, folder %s"), Settings->bUseRequestOut ? TEXT("on") : TEXT("off"), *Settings->SaveLogDirectory.Path));
	PrintLine(FString::Printf(TEXT("Cache folder override: %s"), Settings->bOverrideCachePath ? *Settings->CacheDirectoryPath.Path : TEXT("off")));

	PrintSection(TEXT("Service"));
	PrintLine(FString::Printf(TEXT("API root: %s"), *UQuorvaneSDKSettings::GetApiURL()));
	PrintLine(FString::Printf(TEXT("CDN root: %s"), *UQuorvaneSDKSettings::GetCdnURL()));
	PrintLine(FString::Printf(TEXT("SDK %s, API %s, referer %s"), *UQuorvaneSDKSettings::GetSdkVersion(), *UQuorvaneSDKSettings::GetVersionAPI(), *UQuorvaneSDKSettings::GetReferer()));

	PrintSection(TEXT("Console variables"));
	for (const TCHAR* Name : {TEXT("QuorvaneSKD.Log.VerboseLevel"), TEXT("Quorvane.Dev.StagingEnv"), TEXT("Quorvane.Request.RequestDebug")})
	{
		PrintLine(FString::Printf(TEXT("%s = %s"), Name, *ConsoleValue(Name)));
	}
}

bool FHostSession::RunGuestToken(FString& OutError)
{
	PrintSection(TEXT("Guest session"));
	URequestGuestToken* Request = URequestGuestToken::CallRequestGuestUser();
	const TSharedRef<FHostRequestOutcome> Outcome = WatchRequest(Request);
	Request->OnResultNative.BindLambda([Outcome](bool bSuccess, UQuorvaneErrorHandler* Error) { Outcome->Record(bSuccess, Error); });
	const bool bOk = RunRequest(Outcome, Failures, TEXT("the guest-token request"), OutError);

	if (bOk)
	{
		const FQuorvaneError Envelope(Request->GetResponseObject());
		PrintLine(FString::Printf(TEXT("Reply: HTTP %d, error=%s code=%d message=\"%s\""), Outcome->HttpStatus, Envelope.error ? TEXT("true") : TEXT("false"), Envelope.code, *Escaped(Envelope.message)));
		UQuorvaneJsonObject* Shown = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
		Shown->SetRootObject(UQuorvaneRequestCommonBase::RedactJsonObject(Request->GetResponseObject()->GetRootObject()));
		PrintLine(TEXT("Decoded envelope (credentials masked):"));
		PrintLines(Shown->GetPrettifiedJsonObjectString(1));
	}
	else
	{
		PrintLine(FString::Printf(TEXT("Reply: %s"), *OutError));
	}

	const FString LogPath = FPaths::Combine(GetDefault<UQuorvaneSDKSettings>()->SaveLogDirectory.Path, TEXT("LogQuorvaneHttpPetition.txt"));
	FString Log;
	if (FFileHelper::LoadFileToString(Log, *LogPath))
	{
		PrintSection(TEXT("Request log (LogQuorvaneHttpPetition.txt)"));
		PrintLines(Log);
	}
	if (bOk && !UQuorvaneSDKEngineSubsystem::Get()->IsUserValid())
	{
		OutError = TEXT("the guest-token request answered without a session token");
		return false;
	}
	return bOk;
}

bool FHostSession::PrintProjectUnits(FString& OutError)
{
	PrintSection(TEXT("Project"));
	URequestProjectData* ProjectRequest = URequestProjectData::CallRequestProjectsDataByProject(FProject());
	const TSharedRef<FHostRequestOutcome> ProjectOutcome = WatchRequest(ProjectRequest);
	const TSharedRef<TArray<FProjectData>> Projects = MakeShared<TArray<FProjectData>>();
	ProjectRequest->OnResultNative.BindLambda([ProjectOutcome, Projects](bool bSuccess, UQuorvaneProjectDataResultHandler* Result, UQuorvaneErrorHandler* Error, FProject&) {
		ProjectOutcome->Record(bSuccess, Error);
		if (bSuccess && Result)
		{
			*Projects = Result->GetRawData().data;
		}
	});
	if (!RunRequest(ProjectOutcome, Failures, TEXT("the project data request"), OutError))
	{
		return false;
	}
	PrintLine(FString::Printf(TEXT("%d unit group(s) in the project data"), Projects->Num()));

	URequestUnitGroup* GroupRequest = URequestUnitGroup::CallRequestUnitGroup(UQuorvaneRequestUnitGroup::UnitGroupListBuilder(nullptr, {}, FString()));
	const TSharedRef<FHostRequestOutcome> GroupOutcome = WatchRequest(GroupRequest);
	const TSharedRef<TArray<FUnitGroupData>> Groups = MakeShared<TArray<FUnitGroupData>>();
	GroupRequest->OnResultNative.BindLambda([GroupOutcome, Groups](bool bSuccess, UQuorvaneUnitGroupResultHandler* Result, UQuorvaneErrorHandler* Error) {
		GroupOutcome->Record(bSuccess, Error);
		if (bSuccess && Result)
		{
			*Groups = Result->GetRawData().data;
		}
	});
	if (!RunRequest(GroupOutcome, Failures, TEXT("the unit-group request"), OutError))
	{
		return false;
	}

	const UEnum* Availability = StaticEnum<EAvailabilityState>();
	for (const FUnitGroupData& Group : *Groups)
	{
		URequestCompany* CompanyRequest = URequestCompany::CallRequestCompany(UQuorvaneRequestCompany::CompanyFromUnitGroup(Group.keycode));
		const TSharedRef<FHostRequestOutcome> CompanyOutcome = WatchRequest(CompanyRequest);
		const TSharedRef<FString> CompanyName = MakeShared<FString>(TEXT("(none)"));
		CompanyRequest->OnResultNative.BindLambda([CompanyOutcome, CompanyName](bool bSuccess, UQuorvaneCompanyResultHandler* Result, UQuorvaneErrorHandler* Error) {
			CompanyOutcome->Record(bSuccess, Error);
			if (bSuccess && Result && Result->GetRawData().data.Num() > 0)
			{
				*CompanyName = Result->GetRawData().data[0].displayname;
			}
		});
		if (!RunRequest(CompanyOutcome, Failures, FString::Printf(TEXT("the company request of %s"), *Escaped(Group.keycode)), OutError))
		{
			return false;
		}

		URequestUnit* UnitRequest = URequestUnit::CallRequestUnit(UQuorvaneRequestUnit::UnitListFromUnitGroupBuilder(Group.keycode, nullptr, {}));
		const TSharedRef<FHostRequestOutcome> UnitOutcome = WatchRequest(UnitRequest);
		const TSharedRef<TArray<FUnitData>> Units = MakeShared<TArray<FUnitData>>();
		UnitRequest->OnResultNative.BindLambda([UnitOutcome, Units](bool bSuccess, UQuorvaneUnitResultHandler* Result, UQuorvaneErrorHandler* Error) {
			UnitOutcome->Record(bSuccess, Error);
			if (bSuccess && Result)
			{
				*Units = Result->GetUnitDataArray();
			}
		});
		if (!RunRequest(UnitOutcome, Failures, FString::Printf(TEXT("the unit request of %s"), *Escaped(Group.keycode)), OutError))
		{
			return false;
		}

		if (FirstUnitGroup.IsEmpty())
		{
			FirstUnitGroup = Group.keycode;
		}
		for (const FUnitData& Unit : *Units)
		{
			if (MediaImages.Num() < 4 && Unit.images.Num() > 0)
			{
				MediaImages.Add(Unit.images[0]);
			}
			if (Brochure.url.IsEmpty() && Unit.files.pdfs.Num() > 0)
			{
				Brochure = Unit.files.pdfs[0];
			}
		}

		PrintSection(FString::Printf(TEXT("%s (%s), company %s: %d units"), *Escaped(Group.displayname), *Escaped(Group.keycode), *Escaped(*CompanyName), Units->Num()));
		PrintLine(FString::Printf(TEXT("%-14s %-28s %5s  %-16s %12s"), TEXT("keycode"), TEXT("name"), TEXT("floor"), TEXT("availability"), TEXT("price")));
		for (const FUnitData& Unit : *Units)
		{
			const FString State = Availability ? Availability->GetNameStringByValue(static_cast<int64>(Unit.availability)) : FString();
			PrintLine(FString::Printf(TEXT("%-14s %-28s %5d  %-16s %12.2f"), *Escaped(Unit.keycode).Left(14), *Escaped(Unit.displayname).Left(28), Unit.homeAddress.floor, *State, Unit.price));
		}
	}
	return true;
}

bool FHostSession::RunProjectTree(FString& OutError)
{
	UQuorvaneProjectRequestManager* Manager = UQuorvaneSDKEngineSubsystem::GetCurrentRequestManager();
	if (!Manager)
	{
		OutError = TEXT("the current user has no project request manager");
		return false;
	}
	return RunProjectTreeStage(Manager, Failures, Failures.Mark(), OutError);
}

bool FHostSession::RunMedia(FString& OutError)
{
	if (Brochure.url.IsEmpty())
	{
		OutError = TEXT("no unit of the project has a brochure");
		return false;
	}
	return RunMediaStage(MediaImages, Brochure, Options.OutputDir, OutError);
}

bool FHostSession::FindCredentials(bool bDeveloper, FString& OutEmail, FString& OutPassword, FString& OutError) const
{
	if (!Options.UserEmail.IsEmpty())
	{
		const char* Password = std::getenv("QUORVANE_PASSWORD");
		if (!Password || !*Password)
		{
			OutError = TEXT("--email needs the password in the QUORVANE_PASSWORD environment variable");
			return false;
		}
		OutEmail = Options.UserEmail;
		OutPassword = FString(Password);
		return true;
	}
	if (GLocalService)
	{
		for (const QuorvaneLocal::SampleUser& User : GLocalService->Users())
		{
			if (User.bDeveloper == bDeveloper)
			{
				OutEmail = FString(User.Email);
				OutPassword = FString(User.Password);
				return true;
			}
		}
	}
	OutError = FString::Printf(TEXT("no %s credentials: give --email and QUORVANE_PASSWORD"), bDeveloper ? TEXT("developer") : TEXT("visitor"));
	return false;
}

bool FHostSession::RunVisitor(FString& OutError)
{
	PrintSection(TEXT("Signed-in visitor and the configurator"));
	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	UQuorvaneUser* User = Subsystem ? Subsystem->GetQuorvaneUser() : nullptr;
	FString Email, Password;
	if (!FindCredentials(false, Email, Password, OutError) || !RunUserLogin(User, Email, Password, Failures, OutError))
	{
		return false;
	}
	if (!RunConfiguratorStage(FirstUnitGroup, Failures, OutError) || !RunUserLogout(User, OutError))
	{
		return false;
	}
	PrintSection(TEXT("Notifications"));
	PrintNotifications();
	return true;
}

bool FHostSession::RunConfiguratorLevel(FString& OutError)
{
	UQuorvaneSDKEngineSubsystem* Subsystem = UQuorvaneSDKEngineSubsystem::Get();
	UQuorvaneUser* User = Subsystem ? Subsystem->GetQuorvaneUser() : nullptr;
	FString Email, Password;
	PrintSection(TEXT("Signed-in visitor in the sample level"));
	// The sign-in starts the project's load, which the level then uses.
	const int32 LoadMark = Requests->Mark();
	if (!FindCredentials(false, Email, Password, OutError) || !RunUserLogin(User, Email, Password, Failures, OutError))
	{
		return false;
	}
	return RunConfiguratorLevelStage(Failures, *Requests, LoadMark, OutError) && RunUnitVolumesStage(*Requests, OutError)
		&& RunMinimapStage(*Requests, Options.OutputDir, OutError) && RunUserLogout(User, OutError);
}

bool FHostSession::RunScreens(FString& OutError)
{
	FString Email, Password;
	return FindCredentials(false, Email, Password, OutError) && RunScreensStage(Failures, *Requests, Email, Password, Options.OutputDir, OutError);
}

bool FHostSession::RunDeveloper(FString& OutError)
{
	PrintSection(TEXT("Developer: projects of the account"));
	UQuorvaneDeveloperUser* Developer = SignInDeveloper(OutError);
	if (!Developer)
	{
		return false;
	}

	const int32 TreeMark = Failures.Mark();
	if (!SelectDeveloperProject(Developer, OutError))
	{
		return false;
	}
	return RunProjectTreeStage(Developer->GetProjectRequestManager(), Failures, TreeMark, OutError) && RunUserLogout(Developer, OutError);
}

UQuorvaneDeveloperUser* FHostSession::SignInDeveloper(FString& OutError)
{
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
	FString Email, Password;
	if (!Developer || !FindCredentials(true, Email, Password, OutError) || !RunUserLogin(Developer, Email, Password, Failures, OutError))
	{
		if (OutError.IsEmpty())
		{
			OutError = TEXT("the SDK has no developer user");
		}
		return nullptr;
	}
	return Developer;
}

bool FHostSession::SelectDeveloperProject(UQuorvaneDeveloperUser* Developer, FString& OutError)
{
	struct FListing
	{
		bool bAnswered = false;
		bool bListed = false;
	};
	const TSharedRef<FListing> Listing = MakeShared<FListing>();
	const FDelegateHandle Handle = Developer->OnUserProjectsReceived.AddLambda([Listing](bool bSuccess, const TArray<FProject>&) {
		Listing->bAnswered = true;
		Listing->bListed = bSuccess;
	});
	const int32 ListMark = Failures.Mark();
	Developer->RequestEditorUserProjects();
	const double Seconds = HostConsole::ServiceWaitSeconds();
	const bool bAnswered = HostConsole::WaitFor([Listing]() { return Listing->bAnswered; }, Seconds);
	Developer->OnUserProjectsReceived.Remove(Handle);
	const TArray<FProject> Projects = Developer->GetEditorUserProjects();
	if (!bAnswered)
	{
		OutError = TEXT("the developer's project list ") + HostConsole::TimedOut(Seconds);
		return false;
	}
	if (!Listing->bListed)
	{
		OutError = TEXT("the developer's projects could not be listed: ") + Failures.DescribeSince(ListMark);
		return false;
	}
	if (Projects.Num() == 0)
	{
		OutError = TEXT("the developer's account lists no project");
		return false;
	}
	for (const FProject& Project : Projects)
	{
		PrintLine(FString::Printf(TEXT("  %-24s %s"), *Escaped(Project.keycode), *Escaped(Project.name)));
	}

	// Selecting saves the SDK settings with the project's key; the host's own settings must not ride along. The
	// selection below finds the manager already current and only starts the load.
	Overrides.RunSavingProjectSettings([Developer, &Projects]() { Developer->SetOrCreateProjectManager(Projects[0]); });
	Developer->SetSelectedProject(Projects[0], false);
	PrintLine(Overrides.ProtectsProjectConfig()
		? FString::Printf(TEXT("Selected %s for this session; the project's own settings are left as they were."), *Escaped(Projects[0].keycode))
		: FString::Printf(TEXT("Selected %s; the project's API key is now in the project settings."), *Escaped(Projects[0].keycode)));
	return true;
}

bool FHostSession::RunEditorDeveloper(FString& OutError)
{
	PrintSection(TEXT("Editor: the developer signs in and selects a project"));
	UQuorvaneDeveloperUser* Developer = SignInDeveloper(OutError);
	if (!Developer)
	{
		return false;
	}
	const int32 LoadMark = Failures.Mark();
	const int32 RequestsMark = Requests->Mark();
	if (!SelectDeveloperProject(Developer, OutError))
	{
		return false;
	}
	UQuorvaneProjectRequestManager* Manager = Developer->GetProjectRequestManager();
	if (!Manager)
	{
		OutError = TEXT("the developer has no project request manager");
		return false;
	}
	if (!Requests->WaitFor(RequestsMark, [Manager]() { return Manager->GetStateProcess() == EProjectManagerState::EPMS_Ready; },
			TEXT("loading the selected project"), OutError))
	{
		return false;
	}
	// The load is told as done only when every part of it arrived.
	const FString Failed = Failures.DescribeSince(LoadMark);
	if (!Failed.IsEmpty())
	{
		OutError = TEXT("the selected project's data did not load: ") + Failed;
		return false;
	}
	PrintLine(TEXT("The project's data has loaded."));
	return RunEditorContentStage(*Requests, Options.SaveToDir.IsEmpty() ? FString() : FPaths::ConvertRelativePathToFull(Options.SaveToDir), OutError) &&
		RunUserLogout(Developer, OutError);
}
