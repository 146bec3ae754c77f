/*
 * Prepares each test with a user context, a session token and a project created from the settings,
 * and undoes the shared parts afterwards. The order in SetUp matters: the engine comes first, then
 * the credentials, then the manager with its recorder, and project creation last.
 */
#pragma once

#include "ProjectManagerRecorder.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "SDKTestFixture.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/Package.h"

/** A booted SDK with an API key and a session token, and a rooted manager whose events are recorded. */
class FProjectTreeFixture : public FSDKEngineFixture
{
protected:
	static constexpr const TCHAR* TestApiKey = TEXT("test-api-key");

	void SetUp() override
	{
		FSDKEngineFixture::SetUp();
		/* The settings are a class default object shared by the whole process, so TearDown must
		   empty the key again. */
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = TestApiKey;
		UQuorvaneSDKEngineSubsystem::Get()->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
		UQuorvaneSDKEngineSubsystem::Get()->SaveSessionToken(TEXT("test-session-token"), false);
		Manager = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
		/* The fixture's raw pointers are invisible to the garbage collector, so both objects are
		   rooted until TearDown. */
		Manager->AddToRoot();
		Recorder = NewObject<UProjectManagerRecorder>(GetTransientPackage());
		Recorder->AddToRoot();
		/* Attached before the project is created, so that events from its creation are recorded
		   too. */
		Recorder->Attach(Manager);
		ASSERT_TRUE(Manager->CreateProjectFromSettings());
	}

	void TearDown() override
	{
		Recorder->RemoveFromRoot();
		Manager->RemoveFromRoot();
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey.Empty();
		FSDKEngineFixture::TearDown();
	}

	UProjectWrapper* Project() const { return Manager->GetProjectWrapper(); }

	UQuorvaneProjectRequestManager* Manager = nullptr;
	UProjectManagerRecorder* Recorder = nullptr;
};
