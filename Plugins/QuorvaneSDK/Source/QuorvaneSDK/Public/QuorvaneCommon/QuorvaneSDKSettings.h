#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "Engine/EngineTypes.h"
#include "QuorvaneSDKSettings.generated.h"

/** Project settings of the SDK, stored in DefaultQuorvane.ini. */
UCLASS(config = Quorvane, defaultconfig, meta = (DisplayName = "QuorvaneSDK Settings"))
class QUORVANESDK_API UQuorvaneSDKSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	UQuorvaneSDKSettings(const FObjectInitializer& ObjectInitializer);

	/** Authorises the requests of this project. Copy it from the projects page of the service's web site. */
	UPROPERTY(Config, EditAnywhere, Category = "Quorvane Developer")
	FString ProjectApiKey;

	UPROPERTY(Config, EditAnywhere, Category = "Quorvane Developer| Request", meta = (ToolTip = "DEVELOPER SETTING | Active the registration of requests out"))
	bool bUseRequestOut = false;

	UPROPERTY(Config, EditAnywhere, Category = "Quorvane Developer| Request", meta = (RelativeToGameDir, EditCondition = "bUseRequestOut", ToolTip = "DEVELOPER SETTING | Save a .txt file in this path of RequestOutput"))
	FDirectoryPath SaveLogDirectory;

	/**
	 * Largest size, in megabytes, of the request log file. A longer log starts anew, the previous file kept beside it as
	 * LogQuorvaneHttpPetition.1.txt, so the two never take more than twice this much; a reply larger than this is noted
	 * with its size instead of written out.
	 */
	UPROPERTY(Config, EditAnywhere, Category = "Quorvane Developer| Request", meta = (EditCondition = "bUseRequestOut", ClampMin = "1"))
	int32 MaxRequestLogMegabytes = 10;

	UPROPERTY(Config, EditAnywhere, Category = "Quorvane Developer| Cache", meta = (ToolTip = "Cache Settings"))
	bool bOverrideCachePath = false;

	UPROPERTY(Config, EditAnywhere, Category = "Quorvane Developer| Cache", meta = (RelativeToGameDir, EditCondition = "bOverrideCachePath"))
	FDirectoryPath CacheDirectoryPath;

	/**
	 * Most pixels, in millions, that all pages of one PDF document may take at the requested resolution. The pages stay
	 * in memory as textures together, so a larger document fails its download instead of exhausting memory.
	 */
	UPROPERTY(Config, EditAnywhere, Category = "Quorvane Developer| PDF", meta = (ClampMin = "1"))
	int32 MaxPdfDocumentMegapixels = 256;

	/** Key sent while the test configuration is on; only a project's config supplies it. */
	UPROPERTY(Config)
	FString TestApiKey;

	// Deployment values, fixed when the module loads; a project's config or the host program may override the roots.
	static FString ApiRootURL;
	static FString CdnURL;
	static FString Referer;
	static FString SdkVersion;
	static FString VersionAPI;
	static FString VersionString;
	static bool TestConfiguration;

	/** The key of the project (or the test key); reports an empty key on screen and in the log. */
	static FString GetApiKey(bool bTest);
	static FString GetApiURL();
	static FString GetCdnURL();
	/** Inserts "staging" after every occurrence of the product word, ignoring case. */
	static FString InsertStatingURL(const FString& URL);
	static FString GetReferer() { return Referer; }
	static FString GetSdkVersion() { return SdkVersion; }
	static FString GetVersionAPI() { return VersionAPI; }
	static FString GetVersionString() { return VersionString; }
	static bool IsTestConfiguration() { return TestConfiguration; }
	static void SetTestConfiguration(bool bInTestConfiguration) { TestConfiguration = bInTestConfiguration; }

	FString GetTestAPI() const { return TestApiKey; }

	/** Stores the key in the saved config and in the project's DefaultQuorvane.ini. */
	void SetProjectApiKey(const FString& Key);
};
