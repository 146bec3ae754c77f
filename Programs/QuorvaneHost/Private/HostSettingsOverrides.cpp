#include "HostSettingsOverrides.h"

#include "HAL/FileManager.h"
#include "HttpModule.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"

namespace
{
	/** A file's bytes, or its absence, to be put back as they were. */
	struct FFileSnapshot
	{
		FString Path;
		bool bExisted = false;
		/** A file that exists but could not be read is never written or deleted. */
		bool bReadable = true;
		TArray<uint8> Bytes;

		explicit FFileSnapshot(const FString& InPath) : Path(InPath)
		{
			bExisted = IFileManager::Get().FileExists(*Path);
			bReadable = !bExisted || FFileHelper::LoadFileToArray(Bytes, *Path);
		}

		void Restore() const
		{
			if (!bReadable)
			{
				UE_LOG(LogTemp, Warning, TEXT("%s could not be read before the session changed it, so it was left as the session wrote it"), *Path);
			}
			else if (bExisted)
			{
				FFileHelper::SaveArrayToFile(Bytes, *Path);
			}
			else
			{
				IFileManager::Get().Delete(*Path);
			}
		}
	};
}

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
	const FString ConfigName = Settings->GetClass()->ClassConfigName.ToString();
	const FString UserLayer = FPaths::GeneratedConfigDir() + TEXT("Linux/") + ConfigName + TEXT(".ini");
	const FFileSnapshot DefaultConfig(Settings->GetDefaultConfigFilename());
	const FFileSnapshot UserConfig(UserLayer);

	Settings->bUseRequestOut = bProjectUseRequestOut;
	Settings->SaveLogDirectory.Path = ProjectLogDirectory;
	Call();
	Settings->bUseRequestOut = bSessionUseRequestOut;
	Settings->SaveLogDirectory.Path = SessionLogDirectory;

	if (bProtectProjectConfig)
	{
		DefaultConfig.Restore();
		UserConfig.Restore();
		// The cached branch still holds what Call saved; the next read takes the files as they are again.
		GConfig->UnloadFile(ConfigName);
		GConfig->UnloadFile(DefaultConfig.Path);
		GConfig->UnloadFile(UserLayer);
	}
}
