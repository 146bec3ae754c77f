#pragma once

#include "CoreMinimal.h"
#include "HostCredentials.h"
#include "HostFailureLog.h"
#include "HostOptions.h"
#include "HostServiceRequests.h"
#include "HostSettingsOverrides.h"
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"

class UQuorvaneDeveloperUser;

/** What every stage of a session works with, and what a stage hands on to the stages after it. */
struct FHostStageContext
{
	explicit FHostStageContext(const FHostOptions& InOptions) : Options(InOptions), OutputDir(InOptions.OutputDir) {}

	const FHostOptions& Options;
	/** The folder the session's files are written into. */
	const FString& OutputDir;
	/** Failures the request layer reports while the session runs; each stage reads those of its own requests. */
	FHostFailureLog Failures;
	/** Every HTTP request of the session with its outcome, from the engine's start to its exit. */
	TUniquePtr<FHostServiceRequests> Requests;
	/** The host's own settings, which hold for the session only. */
	FHostSettingsOverrides Overrides;
	FHostCredentials Credentials;

	/** From the project stage, what the visitor saw first: a few unit images, the first brochure and the first unit group. */
	TArray<FImageObjectData> MediaImages;
	FFilesPDFData Brochure;
	FString FirstUnitGroup;
	/** From the sample level's sign-in: where the requests of the project load it started begin. */
	int32 LevelSignInMark = 0;
	/** From the editor's developer stage: the developer signed in with the selected project. */
	UQuorvaneDeveloperUser* Developer = nullptr;
};
