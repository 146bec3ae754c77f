#pragma once

#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneLocal/LocalService.h"
#include "QuorvaneProTestFixture.h"
#include "TickUntil.h"

#include <memory>

/**
 * The engine beside a local service, with a visitor's session on it: the SDK's settings point at the service (and are
 * put back after), and LoadProject loads the service's project through the user's request manager.
 */
class FQuorvaneProServiceFixture : public FQuorvaneProFixture
{
protected:
	void SetUp() override
	{
		QuorvaneLocal::ServiceOptions Options;
		Options.DataDir = ServiceDataDir();
		Service = std::make_unique<QuorvaneLocal::LocalService>(Options);
		std::string Error;
		ASSERT_TRUE(Service->Start(&Error)) << Error;
		FQuorvaneProFixture::SetUp();
		SavedApiRoot = UQuorvaneSDKSettings::ApiRootURL;
		SavedCdnRoot = UQuorvaneSDKSettings::CdnURL;
		UQuorvaneSDKSettings::ApiRootURL = Service->ApiRoot().c_str();
		UQuorvaneSDKSettings::CdnURL = Service->CdnRoot().c_str();
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = Service->ApiKeys().front().c_str();
		UQuorvaneSDKEngineSubsystem* SDK = UQuorvaneSDKEngineSubsystem::Get();
		SDK->EnsureUserContext(UQuorvaneSDKEngineSubsystem::QuorvaneUserDefaultContext);
		SDK->SaveSessionToken(Service->IssueSessionToken().c_str(), true);
		RequestManager = SDK->GetQuorvaneUser()->GetProjectRequestManager();
		ASSERT_NE(RequestManager, nullptr);
	}

	void TearDown() override
	{
		HostEngine::EndPlaySession();
		HostTest::DrainHttp(Engine);
		UQuorvaneSDKSettings::ApiRootURL = SavedApiRoot;
		UQuorvaneSDKSettings::CdnURL = SavedCdnRoot;
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey.Empty();
		FQuorvaneProFixture::TearDown();
		Service->Stop();
	}

	/** The folder the service serves its data from. */
	virtual std::string ServiceDataDir() const { return QV_LOCAL_SERVICE_DATA_DIR; }

	bool LoadProject()
	{
		if (!RequestManager->CreateProjectFromSettings())
		{
			return false;
		}
		RequestManager->RequestAllProjectInformation();
		return HostTest::TickUntil(Engine, [this]() { return RequestManager->GetStateProcess() == EProjectManagerState::EPMS_Ready; });
	}

	std::unique_ptr<QuorvaneLocal::LocalService> Service;
	UQuorvaneProjectRequestManager* RequestManager = nullptr;

private:
	FString SavedApiRoot;
	FString SavedCdnRoot;
};
