/*
 * Supplies the API key and the service roots, and stores a new project key. The constructor reads
 * overrides from DefaultQuorvane.ini: the staging switch goes into a console variable, the roots
 * into static strings shared by all callers. GetApiURL and GetCdnURL rewrite a copy of those
 * strings while the switch is on, so the stored roots stay in their plain form and turning the
 * switch off restores them at once.
 */
#include "QuorvaneCommon/QuorvaneSDKSettings.h"

#include "Kismet/KismetSystemLibrary.h"
#include "Logging/StructuredLog.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Engine/World.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"

namespace
{
	const TCHAR* const DeveloperSection = TEXT("/Script/QuorvaneSDK.QuorvaneSDKSettingsDev");
	const TCHAR* const SettingsSection = TEXT("/Script/QuorvaneSDK.QuorvaneSDKSettings");
}

FString UQuorvaneSDKSettings::ApiRootURL = TEXT("https://api.quorvane.example/integrations");
FString UQuorvaneSDKSettings::CdnURL = TEXT("https://cdn.quorvane.example/");
FString UQuorvaneSDKSettings::Referer = TEXT("ue://quorvane");
FString UQuorvaneSDKSettings::SdkVersion = TEXT("0.0.1");
FString UQuorvaneSDKSettings::VersionAPI = TEXT("1.0.0");
FString UQuorvaneSDKSettings::VersionString = TEXT("0.0.1");
bool UQuorvaneSDKSettings::TestConfiguration = false;

UQuorvaneSDKSettings::UQuorvaneSDKSettings(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	CategoryName = TEXT("Plugins");

	if (SaveLogDirectory.Path.IsEmpty())
	{
		SaveLogDirectory.Path = FPaths::Combine(FPaths::ProjectDir(), TEXT("RequestLog"));
	}

	const FString IniPath = FPaths::Combine(FPaths::ProjectConfigDir(), TEXT("DefaultQuorvane.ini"));
	// Without the config system the built-in roots and the switch's current value stay as they
	// are.
	if (GConfig == nullptr)
	{
		return;
	}

	bool bStaging = false;
	// GetBool returns false for a missing entry, so the variable is touched only when the ini
	// names it; an explicit false is written as 0.
	if (GConfig->GetBool(DeveloperSection, TEXT("StagingDeveloperAPI"), bStaging, IniPath))
	{
		QuorvaneSDKConsoleVariables::CVarStagingEnv->Set(bStaging ? TEXT("1") : TEXT("0"));
		UE_LOGFMT(LogTemp, Warning, "Quorvane.Dev.StagingEnv enabled: {val}", ("val", bStaging));
	}

	// The service roots are deployment settings: a project may point the SDK at another service.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		// The roots are static, so filling them once, from the class default object, serves every
		// instance.
		FString Root;
		if (GConfig->GetString(SettingsSection, TEXT("ApiRootURL"), Root, IniPath) && !Root.IsEmpty())
		{
			ApiRootURL = Root;
		}
		// Guarded by its own lookup result, so whatever Root still holds from the first lookup
		// cannot end up in CdnURL. An empty entry keeps the built-in value.
		if (GConfig->GetString(SettingsSection, TEXT("CdnURL"), Root, IniPath) && !Root.IsEmpty())
		{
			CdnURL = Root;
		}
	}
}

// Reads the class default object, so a key set on another instance is not seen here. A missing key
// is reported in the log and on screen, and the caller gets an empty string to test for.
FString UQuorvaneSDKSettings::GetApiKey(bool bTest)
{
	const UQuorvaneSDKSettings* Settings = GetDefault<UQuorvaneSDKSettings>();
	const FString Key = bTest ? Settings->TestApiKey : Settings->ProjectApiKey;
	if (!Key.IsEmpty())
	{
		return Key;
	}

	UE_LOG(LogQuorvaneSDK, Error, TEXT("QuorvaneSDK Settings Error after try validated API Key. Check if API key has a valid value"));
	UKismetSystemLibrary::PrintString(UQuorvaneSDKEngineSubsystem::Get() ? UQuorvaneSDKEngineSubsystem::GetWorldEngine() : nullptr, TEXT("QuorvaneSDKSettings: No API key set in project settings"), true, true, FLinearColor::Red, 10.f);
	return FString();
}

FString UQuorvaneSDKSettings::GetApiURL()
{
	// Call on the game thread, as GetValueOnGameThread requires; the same holds for GetCdnURL.
	return QuorvaneSDKConsoleVariables::CVarStagingEnv.GetValueOnGameThread() ? InsertStatingURL(ApiRootURL) : ApiRootURL;
}

FString UQuorvaneSDKSettings::GetCdnURL()
{
	return QuorvaneSDKConsoleVariables::CVarStagingEnv.GetValueOnGameThread() ? InsertStatingURL(CdnURL) : CdnURL;
}

FString UQuorvaneSDKSettings::InsertStatingURL(const FString& URL)
{
	// Replaces every occurrence in any letter case, so the host label quorvane becomes
	// quorvanestaging. A root without that word comes back unchanged. Pass a plain root only: a
	// second pass would give quorvanestagingstaging.
	return URL.Replace(TEXT("quorvane"), TEXT("quorvanestaging"), ESearchCase::IgnoreCase);
}

void UQuorvaneSDKSettings::SetProjectApiKey(const FString& Key)
{
	ProjectApiKey = Key;
	SaveConfig();
	// Only the key goes into the shared DefaultQuorvane.ini: writing every setting would also put defaults computed
	// on this machine (such as the absolute request-log folder) into the project's shared config.
	const FProperty* KeyProperty = GetClass()->FindPropertyByName(FName(TEXT("ProjectApiKey")));
	// The property is looked up by its name as a string, so renaming the member means changing
	// that string too; when the lookup gives null, the shared file is not written.
	if (KeyProperty && !UpdateSinglePropertyInConfigFile(KeyProperty, GetDefaultConfigFilename()))
	{
		// The key itself stays out of the log.
		UE_LOG(LogQuorvaneSDK, Error, TEXT("The project's API key could not be written to %s; the project keeps its previous key there."),
			*GetDefaultConfigFilename());
	}
}
