#pragma once

#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUser.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneProTestFixture.h"
#include "ScopedLocalService.h"
#include "TickUntil.h"

/**
 * The engine beside a local service, with a visitor's session on it: the SDK's settings point at the service (and are
 * put back after), and LoadProject loads the service's project through the user's request manager.
 */
class FQuorvaneProServiceFixture : public FQuorvaneProFixture
{
protected:
	void SetUp() override
	{
		FQuorvaneProFixture::SetUp();
		ASSERT_TRUE(Service.Start(HostTest::EServiceProjectKey::Set, ServiceDataDir())) << Service.GetError();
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
		Service.Stop();
		FQuorvaneProFixture::TearDown();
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

	HostTest::FScopedLocalService Service;
	UQuorvaneProjectRequestManager* RequestManager = nullptr;
};
