#pragma once

#include "HttpModule.h"
#include "HostEngineLoop.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "SDKTestFixture.h"
#include "ScriptedHttpTransport.h"
#include "ScopedLocalService.h"
#include "TickUntil.h"

/**
 * Every request served by a scripted transport while it lives; the real transport comes back even when an assertion
 * ends the test early.
 */
struct FScopedScriptedTransport
{
	FScopedScriptedTransport() { FHttpModule::Get().SetTransportForTesting(Transport); }
	~FScopedScriptedTransport() { FHttpModule::Get().SetTransportForTesting(nullptr); }

	const TSharedRef<FScriptedHttpTransport> Transport = MakeShared<FScriptedHttpTransport>();
};

/** The SDK pointed at a local service on loopback, with the project's API key set and a current user. */
class FSDKServiceFixture : public FSDKEngineFixture
{
protected:
	void SetUp() override
	{
		FSDKEngineFixture::SetUp();
		ASSERT_TRUE(Service.Start()) << Service.GetError();
		ApiKey = Service->ApiKeys().front().c_str();
		UQuorvaneSDKEngineSubsystem::Get()->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
	}

	void TearDown() override
	{
		Service.Stop();
		FSDKEngineFixture::TearDown();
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

	HostTest::FScopedLocalService Service;
	FString ApiKey;
};
