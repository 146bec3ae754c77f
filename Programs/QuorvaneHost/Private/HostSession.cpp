#include "HostSession.h"

#include "HostConsole.h"
#include "HostConfiguratorStage.h"
#include "HostMediaStage.h"
#include "HostProjectTreeStage.h"
#include "HostUserStage.h"

#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HttpModule.h"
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

	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	/** Activates a request and ticks until its outcome has been handled. */
	bool RunToCompletion(UObject* Request)
	{
		Cast<UBlueprintAsyncActionBase>(Request)->Activate();
		return HostConsole::WaitUntilHandled(Request);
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
	if (!PrepareProject(Error) || (Options.UsesLocalService() && !StartLocalService(Error)))
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n", *Error);
		return 1;
	}

	FHostEngineParams Params;
	Params.ProjectDir = ProjectDir;
	Params.PluginSearchDirs.Add(TEXT(QV_STAGED_PLUGINS_DIR));
	Params.Modules.Add(TEXT("QuorvaneSDK"));
	Params.bCreateGameWorld = true;

	FHostEngineLoop Engine;
	if (!Engine.Init(Params))
	{
		std::fprintf(stderr, "QuorvaneHost: the engine did not start (see the log above)\n");
		return 1;
	}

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

	const bool bOk = RunGuestToken(Error) && PrintProjectUnits(Error) && RunProjectTree(Error) && RunMedia(Error)
		&& RunVisitor(Error) && (!Options.bDeveloper || RunDeveloper(Error));
	Engine.Exit();
	if (GLocalService)
	{
		GLocalService->Stop();
		GLocalService.reset();
	}
	if (!bOk)
	{
		std::fprintf(stderr, "QuorvaneHost: %s\n", *Error);
		return 1;
	}
	PrintLine(FString());
	PrintLine(TEXT("Session finished."));
	return 0;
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
	if (Options.UsesLocalService())
	{
		UQuorvaneSDKSettings::ApiRootURL = LocalApiRoot;
		UQuorvaneSDKSettings::CdnURL = LocalCdnRoot;
		FHttpModule::Get().SetCaBundlePath(LocalCaBundle);
		// The project's key is a project setting: store the local service's key the way the editor would.
		UQuorvaneSDKSettings* Settings = GetMutableDefault<UQuorvaneSDKSettings>();
		if (Settings->ProjectApiKey != ApiKeyForLocalService)
		{
			Settings->SetProjectApiKey(ApiKeyForLocalService);
		}
	}
	else
	{
		UQuorvaneSDKSettings::ApiRootURL = Options.ApiRoot;
		UQuorvaneSDKSettings::CdnURL = Options.CdnRoot;
		if (!Options.CaBundle.IsEmpty())
		{
			FHttpModule::Get().SetCaBundlePath(Options.CaBundle);
		}
	}

	// The session keeps a request log in its output folder; credentials are masked in it.
	UQuorvaneSDKSettings* Settings = GetMutableDefault<UQuorvaneSDKSettings>();
	Settings->bUseRequestOut = true;
	Settings->SaveLogDirectory.Path = FPaths::ConvertRelativePathToFull(FPaths::Combine(Options.OutputDir, TEXT("RequestLog")));
	IFileManager::Get().Delete(*FPaths::Combine(Settings->SaveLogDirectory.Path, TEXT("LogQuorvaneHttpPetition.txt")));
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

	bool bCompleted = false;
	Request->RequestCompleteHook.BindLambda([&bCompleted](FHttpRequestPtr, FHttpResponsePtr, bool) { bCompleted = true; });
	Request->Activate();

	const bool bDone = HostConsole::WaitUntilHandled(Request);
	if (!bDone || !bCompleted)
	{
		OutError = TEXT("the guest-token request did not complete");
		return false;
	}

	const FQuorvaneError Envelope(Request->GetResponseObject());
	PrintLine(FString::Printf(TEXT("Reply: error=%s code=%d message=\"%s\""), Envelope.error ? TEXT("true") : TEXT("false"), Envelope.code, *Envelope.message));
	UQuorvaneJsonObject* Shown = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
	Shown->SetRootObject(UQuorvaneRequestCommonBase::RedactJsonObject(Request->GetResponseObject()->GetRootObject()));
	PrintLine(FString::Printf(TEXT("Decoded envelope (credentials masked):\n%s"), *Shown->GetPrettifiedJsonObjectString(1)));

	const FString LogPath = FPaths::Combine(GetDefault<UQuorvaneSDKSettings>()->SaveLogDirectory.Path, TEXT("LogQuorvaneHttpPetition.txt"));
	FString Log;
	if (FFileHelper::LoadFileToString(Log, *LogPath))
	{
		PrintSection(TEXT("Request log (LogQuorvaneHttpPetition.txt)"));
		PrintLine(Log);
	}
	if (Envelope.error)
	{
		OutError = FString::Printf(TEXT("the service refused the guest session: %d %s"), Envelope.code, *Envelope.message);
		return false;
	}
	return true;
}

bool FHostSession::PrintProjectUnits(FString& OutError)
{
	PrintSection(TEXT("Project"));
	URequestProjectData* ProjectRequest = URequestProjectData::CallRequestProjectsDataByProject(FProject());
	TArray<FProjectData> Projects;
	bool bProjectOk = false;
	ProjectRequest->OnResultNative.BindLambda([&](bool bSuccess, UQuorvaneProjectDataResultHandler* Result, UQuorvaneErrorHandler*, FProject&) {
		bProjectOk = bSuccess;
		if (bSuccess && Result)
		{
			Projects = Result->GetRawData().data;
		}
	});
	if (!RunToCompletion(ProjectRequest) || !bProjectOk)
	{
		OutError = TEXT("the project data could not be read");
		return false;
	}
	PrintLine(FString::Printf(TEXT("%d unit group(s) in the project data"), Projects.Num()));

	URequestUnitGroup* GroupRequest = URequestUnitGroup::CallRequestUnitGroup(UQuorvaneRequestUnitGroup::UnitGroupListBuilder(nullptr, {}, FString()));
	TArray<FUnitGroupData> Groups;
	bool bGroupsOk = false;
	GroupRequest->OnResultNative.BindLambda([&](bool bSuccess, UQuorvaneUnitGroupResultHandler* Result, UQuorvaneErrorHandler*) {
		bGroupsOk = bSuccess;
		if (bSuccess && Result)
		{
			Groups = Result->GetRawData().data;
		}
	});
	if (!RunToCompletion(GroupRequest) || !bGroupsOk)
	{
		OutError = TEXT("the unit groups could not be read");
		return false;
	}

	const UEnum* Availability = StaticEnum<EAvailabilityState>();
	for (const FUnitGroupData& Group : Groups)
	{
		URequestCompany* CompanyRequest = URequestCompany::CallRequestCompany(UQuorvaneRequestCompany::CompanyFromUnitGroup(Group.keycode));
		FString CompanyName = TEXT("(none)");
		CompanyRequest->OnResultNative.BindLambda([&](bool bSuccess, UQuorvaneCompanyResultHandler* Result, UQuorvaneErrorHandler*) {
			if (bSuccess && Result && Result->GetRawData().data.Num() > 0)
			{
				CompanyName = Result->GetRawData().data[0].displayname;
			}
		});
		RunToCompletion(CompanyRequest);

		URequestUnit* UnitRequest = URequestUnit::CallRequestUnit(UQuorvaneRequestUnit::UnitListFromUnitGroupBuilder(Group.keycode, nullptr, {}));
		TArray<FUnitData> Units;
		bool bUnitsOk = false;
		UnitRequest->OnResultNative.BindLambda([&](bool bSuccess, UQuorvaneUnitResultHandler* Result, UQuorvaneErrorHandler*) {
			bUnitsOk = bSuccess;
			if (bSuccess && Result)
			{
				Units = Result->GetUnitDataArray();
			}
		});
		if (!RunToCompletion(UnitRequest) || !bUnitsOk)
		{
			OutError = FString::Printf(TEXT("the units of %s could not be read"), *Group.keycode);
			return false;
		}

		if (FirstUnitGroup.IsEmpty())
		{
			FirstUnitGroup = Group.keycode;
		}
		for (const FUnitData& Unit : Units)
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

		PrintSection(*FString::Printf(TEXT("%s (%s), company %s: %d units"), *Group.displayname, *Group.keycode, *CompanyName, Units.Num()));
		PrintLine(FString::Printf(TEXT("%-14s %-28s %5s  %-16s %12s"), TEXT("keycode"), TEXT("name"), TEXT("floor"), TEXT("availability"), TEXT("price")));
		for (const FUnitData& Unit : Units)
		{
			const FString State = Availability ? Availability->GetNameStringByValue(static_cast<int64>(Unit.availability)) : FString();
			PrintLine(FString::Printf(TEXT("%-14s %-28s %5d  %-16s %12.2f"), *Unit.keycode.Left(14), *Unit.displayname.Left(28), Unit.homeAddress.floor, *State, Unit.price));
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
	return RunProjectTreeStage(Manager, OutError);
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
	if (!FindCredentials(false, Email, Password, OutError) || !RunUserLogin(User, Email, Password, OutError))
	{
		return false;
	}
	if (!RunConfiguratorStage(FirstUnitGroup, OutError) || !RunUserLogout(User, OutError))
	{
		return false;
	}
	PrintSection(TEXT("Notifications"));
	PrintNotifications();
	return true;
}

bool FHostSession::RunDeveloper(FString& OutError)
{
	PrintSection(TEXT("Developer: projects of the account"));
	UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
	FString Email, Password;
	if (!Developer || !FindCredentials(true, Email, Password, OutError) || !RunUserLogin(Developer, Email, Password, OutError))
	{
		if (OutError.IsEmpty())
		{
			OutError = TEXT("the SDK has no developer user");
		}
		return false;
	}

	bool bAnswered = false;
	bool bListed = false;
	const FDelegateHandle Handle = Developer->OnUserProjectsReceived.AddLambda([&bAnswered, &bListed](bool bSuccess, const TArray<FProject>&) {
		bAnswered = true;
		bListed = bSuccess;
	});
	Developer->RequestEditorUserProjects();
	HostConsole::WaitFor([&bAnswered]() { return bAnswered; });
	Developer->OnUserProjectsReceived.Remove(Handle);
	const TArray<FProject> Projects = Developer->GetEditorUserProjects();
	if (!bListed || Projects.Num() == 0)
	{
		OutError = TEXT("the developer's projects could not be listed");
		return false;
	}
	for (const FProject& Project : Projects)
	{
		PrintLine(FString::Printf(TEXT("  %-24s %s"), *Project.keycode, *Project.name));
	}

	// Selecting writes the project's key into the project's DefaultQuorvane.ini; the key itself is never printed.
	Developer->SetSelectedProject(Projects[0], false);
	PrintLine(FString::Printf(TEXT("Selected %s; the project's API key is now in the project settings."), *Projects[0].keycode));
	return RunProjectTreeStage(Developer->GetProjectRequestManager(), OutError) && RunUserLogout(Developer, OutError);
}
