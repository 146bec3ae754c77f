#pragma once

#include "CoreMinimal.h"
#include "Misc/Optional.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"

namespace HostTest
{
	/**
	 * The SDK's service roots, and the project's key when one is given, set for as long as this lives; the values before
	 * come back when it goes. It must go before the engine exits: the key lives on the settings' default object.
	 */
	class FScopedSDKSettings
	{
	public:
		FScopedSDKSettings(const FString& ApiRoot, const FString& CdnRoot, const TOptional<FString>& ProjectApiKey = {})
			: SavedApiRoot(UQuorvaneSDKSettings::ApiRootURL)
			, SavedCdnRoot(UQuorvaneSDKSettings::CdnURL)
			, SavedKey(GetDefault<UQuorvaneSDKSettings>()->ProjectApiKey)
		{
			UQuorvaneSDKSettings::ApiRootURL = ApiRoot;
			UQuorvaneSDKSettings::CdnURL = CdnRoot;
			if (ProjectApiKey.IsSet())
			{
				GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = ProjectApiKey.GetValue();
			}
		}

		~FScopedSDKSettings()
		{
			UQuorvaneSDKSettings::ApiRootURL = SavedApiRoot;
			UQuorvaneSDKSettings::CdnURL = SavedCdnRoot;
			GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = SavedKey;
		}

		FScopedSDKSettings(const FScopedSDKSettings&) = delete;
		FScopedSDKSettings& operator=(const FScopedSDKSettings&) = delete;

	private:
		FString SavedApiRoot;
		FString SavedCdnRoot;
		FString SavedKey;
	};
}
