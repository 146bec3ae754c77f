#pragma once

#include "Editor.h"
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneProEditorTestFixture.h"
#include "ScopedLocalService.h"
#include "TickUntil.h"

/**
 * The headless editor beside a local service: SignInDeveloper makes the SDK's developer user signed in, and
 * LoadProject loads the service's first project through it, as the editor panels leave them.
 */
class FQuorvaneEditorProjectFixture : public FQuorvaneProEditorFixture
{
protected:
	void SetUp() override
	{
		FQuorvaneProEditorFixture::SetUp();
		// The key is LoadProject's to set, as a developer's selection does.
		ASSERT_TRUE(Service.Start(HostTest::EServiceProjectKey::Unchanged)) << Service.GetError();
	}

	void TearDown() override
	{
		HostTest::DrainHttp(Engine);
		Service.Stop();
		FQuorvaneProEditorFixture::TearDown();
	}

	UQuorvaneDeveloperUser* GetDeveloper() const { return UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(false); }

	/** The developer user, current and holding a session of the service's developer. */
	UQuorvaneDeveloperUser* SignInDeveloper()
	{
		UQuorvaneDeveloperUser* Developer = UQuorvaneSDKEngineSubsystem::GetQuorvaneEditorUser(true);
		for (const QuorvaneLocal::SampleUser& User : Service->Users())
		{
			if (Developer && User.bDeveloper)
			{
				UQuorvaneSDKEngineSubsystem::Get()->SaveSessionToken(Service->IssueSessionToken(User.Email).c_str(), false);
				return Developer;
			}
		}
		return nullptr;
	}

	/**
	 * Signs the developer in, loads the service's first project into its request manager and selects its first unit
	 * group; false when it did not load.
	 */
	bool LoadProject()
	{
		UQuorvaneDeveloperUser* Developer = SignInDeveloper();
		UQuorvaneProjectRequestManager* Manager = Developer ? Developer->GetProjectRequestManager() : nullptr;
		GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = Service->ApiKeys().front().c_str();
		if (!Manager || !Manager->CreateProjectFromSettings())
		{
			return false;
		}
		Manager->RequestAllProjectInformation();
		if (!HostTest::TickUntil(Engine, [Manager]() { return Manager->GetStateProcess() == EProjectManagerState::EPMS_Ready; }) || !HostTest::DrainHttp(Engine))
		{
			return false;
		}
		// The developer's list picks the unit group whose units the editor works with.
		const TArray<UUnitGroupWrapper*> Groups = Manager->GetProjectWrapper()->GetUnitGroupWrapperCollection();
		if (Groups.Num() == 0 || !Groups[0])
		{
			return false;
		}
		Manager->SetSelectedUnitGroup(FName(*Groups[0]->GetUnitGroupData().keycode));
		return HostTest::DrainHttp(Engine);
	}

	UProjectWrapper* GetProjectWrapper() const
	{
		UQuorvaneDeveloperUser* Developer = GetDeveloper();
		return Developer && Developer->GetProjectRequestManager() ? Developer->GetProjectRequestManager()->GetProjectWrapper() : nullptr;
	}

	/** The loaded project's configurator tree of that name; false when the project holds none of that name. */
	bool GetConfiguratorRooms(const FName& Name, TArray<FQuorvaneConfigRoom>& OutRooms) const
	{
		UProjectWrapper* Project = GetProjectWrapper();
		UConfiguratorWrapper* Configurator = Project ? Project->GetConfiguratorByName(Name) : nullptr;
		FQuorvaneConfigUnit Unit;
		if (!Configurator || !Configurator->GetConfigtorUnitByName(Name.ToString(), Unit))
		{
			return false;
		}
		OutRooms = Unit.ConfigtorRooms;
		return true;
	}

	HostTest::FScopedLocalService Service;
};
