#pragma once

#include "HttpModule.h"
#include "HostEngineLoop.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneLocal/LocalService.h"
#include "SDKTestFixture.h"
#include "TickUntil.h"

#include <memory>

/** The SDK pointed at a local service on loopback, with the project's API key set and a current user. */
class FSDKServiceFixture : public FSDKEngineFixture
{
protected:
	void SetUp() override
	{
		FSDKEngineFixture::SetUp();
		QuorvaneLocal::ServiceOptions Options;
		Options.DataDir = QV_LOCAL_SERVICE_DATA_DIR;
		Service = std::make_unique<QuorvaneLocal::LocalService>(Options);
		std::string Error;
		ASSERT_TRUE(Service->Start(&Error)) << Error;
		SavedApiRoot = UQuorvaneSDKSettings::ApiRootURL;
		SavedCdnRoot = UQuorvaneSDKSettings::CdnURL;
		UQuorvaneSDKSettings::ApiRootURL = Service->ApiRoot().c_str();
		UQuorvaneSDKSettings::CdnURL = Service->CdnRoot().c_str();
		ApiKey = Service->ApiKeys().front().c_str();
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = ApiKey;
		UQuorvaneSDKEngineSubsystem::Get()->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
	}

	void TearDown() override
	{
		UQuorvaneSDKSettings::ApiRootURL = SavedApiRoot;
		UQuorvaneSDKSettings::CdnURL = SavedCdnRoot;
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey.Empty();
		FSDKEngineFixture::TearDown();
		Service->Stop();
	}

	/** Opens a session on the service and stores its token on the current user. */
	FString OpenSession(const std::string& Email = std::string())
	{
		const FString Token = Service->IssueSessionToken(Email).c_str();
		UQuorvaneSDKEngineSubsystem::Get()->SaveSessionToken(Token, Email.empty());
		return Token;
	}

	/** Ticks until the request has left the root set: its outcome has been handled (or it was collected). */
	bool WaitUntilHandled(UObject* Request)
	{
		const TWeakObjectPtr<UObject> Weak(Request);
		return HostTest::TickUntil(Engine, [Weak]() { return !Weak.IsValid() || !Weak->IsRooted(); });
	}

	void DrainHttp() { HostTest::DrainHttp(Engine); }

	std::unique_ptr<QuorvaneLocal::LocalService> Service;
	FString ApiKey;
	FString SavedApiRoot;
	FString SavedCdnRoot;
};
