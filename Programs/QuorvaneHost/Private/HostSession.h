#pragma once

#include "CoreMinimal.h"
#include "HostOptions.h"

/** One headless visitor session: what a visitor of the twin would see, printed to the terminal. */
class FHostSession
{
public:
	explicit FHostSession(const FHostOptions& InOptions) : Options(InOptions) {}

	/** Process exit code: 0 on success, non-zero with a message on failure. */
	int32 Run();

private:
	bool PrepareProject(FString& OutError);
	bool StartLocalService(FString& OutError);
	void ApplyServiceSettings();
	void PrintModuleAndSettings() const;
	bool RunGuestToken(FString& OutError);
	bool PrintProjectUnits(FString& OutError);

	FHostOptions Options;
	FString ProjectDir;
	FString ApiKeyForLocalService;
	FString LocalApiRoot;
	FString LocalCdnRoot;
	FString LocalCaBundle;
};
