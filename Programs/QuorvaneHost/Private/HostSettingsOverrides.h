#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"

/**
 * The host's own settings for a session (the service roots, the local service's API key, the request log) are
 * session overrides: set on the SDK settings in memory and never saved into the project, whose config may hold a
 * real service's key and the developer's own logging choices.
 */
class FHostSettingsOverrides
{
public:
	/** The local service's roots and key; without them the project's key and the given roots are used. */
	struct FService
	{
		FString ApiRoot;
		FString CdnRoot;
		FString CaBundle;
		/** Set for the local service only: its key replaces the project's for this session. */
		FString SessionApiKey;
	};

	/**
	 * Applies the overrides. bProtectProjectConfig: the project is the user's own folder and the service a local
	 * stand-in, so nothing the session selects may reach the project's config files either.
	 */
	void Apply(const FService& Service, const FString& RequestLogDir, bool bProtectProjectConfig);

	/**
	 * Runs Call, which saves the SDK settings (selecting a developer's project writes its key), with the project's own
	 * values in place of the host's logging overrides, which come back afterwards. Under bProtectProjectConfig nothing
	 * is written at all: what Call saves holds in memory, for this session only.
	 */
	void RunSavingProjectSettings(const TFunction<void()>& Call) const;

	bool ProtectsProjectConfig() const { return bProtectProjectConfig; }

private:
	bool bProjectUseRequestOut = false;
	FString ProjectLogDirectory;
	bool bSessionUseRequestOut = false;
	FString SessionLogDirectory;
	bool bProtectProjectConfig = false;
};
