#include "HostSettingsOverrides.h"

#include "HttpModule.h"
#include "Misc/ConfigCacheIni.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"

void FHostSettingsOverrides::Apply(const FService& Service, const FString& RequestLogDir, bool bInProtectProjectConfig)
{
	bProtectProjectConfig = bInProtectProjectConfig;
	UQuorvaneSDKSettings::ApiRootURL = Service.ApiRoot;
	UQuorvaneSDKSettings::CdnURL = Service.CdnRoot;
	if (!Service.CaBundle.IsEmpty())
	{
		FHttpModule::Get().SetCaBundlePath(Service.CaBundle);
	}

	UQuorvaneSDKSettings* Settings = GetMutableDefault<UQuorvaneSDKSettings>();
	if (!Service.SessionApiKey.IsEmpty())
	{
		Settings->ProjectApiKey = Service.SessionApiKey;
	}
	bProjectUseRequestOut = Settings->bUseRequestOut;
	ProjectLogDirectory = Settings->SaveLogDirectory.Path;
	bSessionUseRequestOut = true;
	SessionLogDirectory = RequestLogDir;
	Settings->bUseRequestOut = bSessionUseRequestOut;
	Settings->SaveLogDirectory.Path = SessionLogDirectory;
}

void FHostSettingsOverrides::RunSavingProjectSettings(const TFunction<void()>& Call) const
{
	UQuorvaneSDKSettings* Settings = GetMutableDefault<UQuorvaneSDKSettings>();
	if (bProtectProjectConfig)
	{
		// What Call saves stays in memory for this session: not a byte reaches the project's files, so not even a
		// session that dies halfway can leave the local service's key in them.
		GConfig->DisableFileOperations();
		Call();
		GConfig->EnableFileOperations();
		if (FConfigFile* Cached = GConfig->FindConfigFile(Settings->GetClass()->ClassConfigName.ToString()))
		{
			// Nor does a later flush write it.
			Cached->NoSave = true;
		}
		return;
	}
	Settings->bUseRequestOut = bProjectUseRequestOut;
	Settings->SaveLogDirectory.Path = ProjectLogDirectory;
	Call();
	Settings->bUseRequestOut = bSessionUseRequestOut;
	Settings->SaveLogDirectory.Path = SessionLogDirectory;
}
