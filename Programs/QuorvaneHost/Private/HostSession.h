#pragma once

#include "CoreMinimal.h"
#include "HostFailureLog.h"
#include "HostOptions.h"
#include "HostServiceRequests.h"
#include "HostSettingsOverrides.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"

/** One headless visitor session: what a visitor of the twin would see, printed to the terminal. */
class FHostSession
{
public:
	explicit FHostSession(const FHostOptions& InOptions) : Options(InOptions) {}

	/** Process exit code: 0 on success, non-zero with a message on failure. */
	int32 Run();

private:
	/** Runs one stage; when it fails, the failed requests of the stage are added to the reason unless it names their cause. */
	bool RunJudged(const TFunction<bool()>& RunStage, FString& OutError) const;
	bool PrepareProject(FString& OutError);
	/** The editor instead of the session: boots it, runs the editor stage, exits. */
	int32 RunEditor();
	bool StartLocalService(FString& OutError);
	void ApplyServiceSettings();
	void PrintModuleAndSettings() const;
	bool RunGuestToken(FString& OutError);
	bool PrintProjectUnits(FString& OutError);
	bool RunProjectTree(FString& OutError);
	bool RunMedia(FString& OutError);
	bool RunVisitor(FString& OutError);
	bool RunConfiguratorLevel(FString& OutError);
	bool RunDeveloper(FString& OutError);
	/** The editor's developer panel driven as the developer account (the editor session's last stage). */
	bool RunDeveloperPanel(FString& OutError);
	/** The visitor's screens in the sample level, signed in through the sample login form. */
	bool RunScreens(FString& OutError);
	/** The SDK's developer user signed in with the session's developer credentials; null with the cause on failure. */
	class UQuorvaneDeveloperUser* SignInDeveloper(FString& OutError);
	/** Lists the signed-in developer's projects and selects the first; false with the cause when there is none. */
	bool SelectDeveloperProject(class UQuorvaneDeveloperUser* Developer, FString& OutError);
	/** In the editor: the developer signs in and selects a project, its data load, then the editor's content stage runs. */
	bool RunEditorDeveloper(FString& OutError);
	/** The sample user of the local service, or the --email user with the password from the environment. */
	bool FindCredentials(bool bDeveloper, FString& OutEmail, FString& OutPassword, FString& OutError) const;

	FHostOptions Options;
	/** Failures the request layer reports while the session runs; each stage reads those of its own requests. */
	FHostFailureLog Failures;
	/** Every HTTP request of the session with its outcome, from the engine's start to its exit. */
	TUniquePtr<FHostServiceRequests> Requests;
	FHostSettingsOverrides Overrides;
	FString ProjectDir;
	FString ApiKeyForLocalService;
	FString LocalApiRoot;
	FString LocalCdnRoot;
	FString LocalCaBundle;
	/** What the visitor saw first: a few unit images, the first brochure and the first building. */
	TArray<FImageObjectData> MediaImages;
	FFilesPDFData Brochure;
	FString FirstUnitGroup;
};
