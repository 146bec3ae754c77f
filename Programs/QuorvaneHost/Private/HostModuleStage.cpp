/*
 * Prints a report on the SDK as this process sees it: module state, settings, service roots and
 * three console variables. It changes nothing, and a module or variable that is absent becomes a
 * text in the report instead of a failure of the stage.
 */
#include "HostModuleStage.h"

#include "HostConsole.h"
#include "HostStageContext.h"

#include "HAL/IConsoleManager.h"
#include "Modules/ModuleManager.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneSDK.h"

namespace
{
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	// Gives a placeholder text for a name nobody registered, so a missing variable is told apart
	// from one whose value is empty.
	FString ConsoleValue(const TCHAR* Name)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
		return Variable ? Variable->GetString() : FString(TEXT("(not registered)"));
	}
}

bool RunModuleStage(FHostStageContext&, FString&)
{
	PrintSection(TEXT("Module"));
	// GetModulePtr does not load the module; it gives null when the module is not loaded, so
	// asking does not alter the state being reported.
	const FQuorvaneSDKModule* Module = FModuleManager::GetModulePtr<FQuorvaneSDKModule>(TEXT("QuorvaneSDK"));
	PrintLine(FString::Printf(TEXT("QuorvaneSDK: %s"), Module ? TEXT("started") : TEXT("not loaded")));
	// Module is tested first, so the handle is asked for only when there is a module; without one
	// PDFium counts as not available too.
	PrintLine(FString::Printf(TEXT("PDFium: %s"), Module && Module->GetPdfiumHandle() ? TEXT("loaded") : TEXT("not available (PDF pages cannot be rendered)")));

	PrintSection(TEXT("Settings (DefaultQuorvane.ini)"));
	const UQuorvaneSDKSettings* Settings = GetDefault<UQuorvaneSDKSettings>();
	// Only whether a key is set is printed, because the output goes to the terminal.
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
	return true;
}
