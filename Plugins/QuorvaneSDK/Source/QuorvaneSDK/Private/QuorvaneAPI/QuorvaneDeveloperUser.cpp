/*
 * Keeps the developer's project list, a request manager for each selected project, and the saved
 * preferences. Selecting a project finds, reuses or creates its manager; SetRequestManager then
 * makes it current, puts its API key into the SDK settings and broadcasts the change, and after
 * that the project's information may be requested. ProjectManager is the current manager, while
 * ProjectManagers is the list that lookups search, so a new manager has to be added there as well.
 */
#include "QuorvaneAPI/QuorvaneDeveloperUser.h"

#include "Kismet/GameplayStatics.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneAPI/QuorvaneUserSaveData.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationTypes.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "UObject/GCObject.h"
#include "UObject/Package.h"

namespace
{
	// A missing manager or wrapper gives an empty project, so callers can read and compare the
	// result without null checks.
	FProject ProjectOf(const UQuorvaneProjectRequestManager* Manager)
	{
		const UProjectWrapper* Wrapper = Manager ? Manager->GetProjectWrapper() : nullptr;
		return Wrapper ? Wrapper->GetProjectData() : FProject();
	}

	// Null can mean no manager, no wrapper or no target, and callers have to check for it.
	UUnitGroupWrapper* UnitGroupTargetOf(const UQuorvaneProjectRequestManager* Manager)
	{
		const UProjectWrapper* Wrapper = Manager ? Manager->GetProjectWrapper() : nullptr;
		return Wrapper ? Wrapper->GetUnitGroupTarget() : nullptr;
	}

	void PushUserNotification(const TCHAR* Description)
	{
		UQuorvaneSDKEngineSubsystem::PushNotificationSDK(FNotificationItem(TEXT("UQuorvaneUser"), Description, ENotificationType::ENT_Notification, FGameplayTagContainer(), nullptr));
	}
}

UQuorvaneDeveloperUser::UQuorvaneDeveloperUser()
{
	// When a manager already exists at construction it joins the list, so lookups can find it once
	// it has been given a project.
	if (ProjectManager)
	{
		ProjectManagers.Add(ProjectManager);
	}
}

void UQuorvaneDeveloperUser::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	// Reports the listed managers to the garbage collector, so those that are not current stay
	// alive for a later switch back.
	Collector.AddReferencedObjects(static_cast<UQuorvaneDeveloperUser*>(InThis)->ProjectManagers);
}

// ---- Project list ----------------------------------------------------------------------------------------

void UQuorvaneDeveloperUser::RequestEditorUserProjects()
{
	if (URequestUserProjects* Request = URequestUserProjects::CallRequestUserProjects())
	{
		// Bound weakly: a reply that arrives after this user is gone is dropped.
		Request->OnResultNative.BindUObject(this, &UQuorvaneDeveloperUser::Received_UserProjects);
		// Activated after binding, so no result can arrive before its listener is in place.
		Request->Activate();
	}
}

void UQuorvaneDeveloperUser::Received_UserProjects(bool bSuccess, UQuorvaneUserProjectsResultHandler* Handler, UQuorvaneErrorHandler* Error)
{
	// A failed reply keeps the earlier list, and the broadcast below still carries it, so
	// listeners can receive bSuccess false together with older projects.
	if (bSuccess && Handler)
	{
		Projects = Handler->GetRawData().data;
	}
	// A copy is broadcast so that a listener that causes Projects to change does not alter the
	// array the other listeners are given.
	const TArray<FProject> ProjectsCopy = Projects;
	OnUserProjectsReceived.Broadcast(bSuccess, ProjectsCopy);
}

// ---- Project selection -----------------------------------------------------------------------------------

void UQuorvaneDeveloperUser::SetSelectedProject(const FProject& InProject, bool bRequestInfo)
{
	SetOrCreateProjectManager(InProject);
	if (ProjectManager == nullptr)
	{
		return;
	}
	// Without bRequestInfo, information is requested only while the manager is still in
	// EPMS_UnInit; with it, a new request is made whatever the state.
	if (!bRequestInfo && ProjectManager->GetStateProcess() != EProjectManagerState::EPMS_UnInit)
	{
		return;
	}
	ProjectManager->RequestAllProjectInformation();
}

void UQuorvaneDeveloperUser::SetOrCreateProjectManager(const FProject& Project)
{
	// The manager the user was built with waits, without a project, for the first one selected.
	if (ProjectManager && !ProjectManager->IsValidProjectApikey())
	{
		// The project has to be written before SetRequestManager runs, because that reads the API
		// key back from the wrapper.
		if (UProjectWrapper* Wrapper = ProjectManager->GetProjectWrapper())
		{
			Wrapper->SetProjectData(Project);
		}
		SetRequestManager(ProjectManager);
		return;
	}
	UQuorvaneProjectRequestManager* Existing = nullptr;
	if (ExistsProjectManagerKeycode(Project, Existing))
	{
		// Selecting the current project again changes nothing and broadcasts nothing. Projects
		// match on keycode and API key together, so the same keycode with another key gets a
		// manager of its own.
		if (ProjectManager && ProjectOf(ProjectManager) == Project)
		{
			return;
		}
		SetRequestManager(Existing);
		return;
	}
	UQuorvaneProjectRequestManager* Created = CreateNewProjectManager(Project);
	if (Created == nullptr)
	{
		return;
	}
	// CreateNewProjectManager does not register what it creates. Without this line the project
	// would not be found next time and would get a second manager.
	ProjectManagers.Add(Created);
	SetRequestManager(Created);
}

void UQuorvaneDeveloperUser::SetRequestManager(UQuorvaneProjectRequestManager* Manager)
{
	if (Manager == nullptr)
	{
		return;
	}
	ProjectManager = Manager;
	// Written before the broadcast, so listeners that react to the change already find the new
	// project's key in the settings.
	GetMutableDefault<UQuorvaneSDKSettings>()->SetProjectApiKey(ProjectOf(Manager).apiKey.apiKey);
	OnProjectRequestManagerChanged.Broadcast(Manager);
}

// Null also means that the project already has a manager, so callers that want that one must look
// it up first. The new manager is neither listed nor current until the caller makes it so.
UQuorvaneProjectRequestManager* UQuorvaneDeveloperUser::CreateNewProjectManager(const FProject& Project) const
{
	UQuorvaneProjectRequestManager* Existing = nullptr;
	if (ExistsProjectManagerKeycode(Project, Existing))
	{
		return nullptr;
	}
	UQuorvaneProjectRequestManager* Manager = NewObject<UQuorvaneProjectRequestManager>(GetTransientPackage());
	if (Manager == nullptr)
	{
		return nullptr;
	}
	if (UProjectWrapper* Wrapper = Manager->GetProjectWrapper())
	{
		Wrapper->SetProjectData(Project);
	}
	return Manager;
}

bool UQuorvaneDeveloperUser::ExistsProjectManagerKeycode(const FProject& Project, UQuorvaneProjectRequestManager*& OutManager) const
{
	// Reset first, so OutManager is null whenever the result is false, whatever the caller passed
	// in.
	OutManager = nullptr;
	for (UQuorvaneProjectRequestManager* Manager : ProjectManagers)
	{
		if (Manager && ProjectOf(Manager) == Project)
		{
			OutManager = Manager;
			return true;
		}
	}
	return false;
}

void UQuorvaneDeveloperUser::SetUnitGroupData(const FUnitGroupData& InUnitGroup)
{
	if (ProjectManager)
	{
		// Only the keycode is passed on; the other fields of InUnitGroup are not stored here, and
		// GetUnitGroupData reads from the project's own target.
		ProjectManager->SetSelectedUnitGroup(FName(*InUnitGroup.keycode));
	}
}

FProject UQuorvaneDeveloperUser::GetProjectData() const
{
	return ProjectOf(ProjectManager);
}

FUnitGroupData UQuorvaneDeveloperUser::GetUnitGroupData() const
{
	const UUnitGroupWrapper* Target = UnitGroupTargetOf(ProjectManager);
	return Target ? Target->GetUnitGroupData() : FUnitGroupData();
}

bool UQuorvaneDeveloperUser::HasSelectedProject() const
{
	return ProjectManager && ProjectManager->IsValidProjectApikey();
}

bool UQuorvaneDeveloperUser::IsValidApikey() const
{
	// Looks at the SDK settings and not at the current manager, so it can disagree with
	// HasSelectedProject. It tests only that a key is present, not that it is accepted.
	return !GetDefault<UQuorvaneSDKSettings>()->ProjectApiKey.IsEmpty();
}

bool UQuorvaneDeveloperUser::IsValidUnitGroupData()
{
	const UUnitGroupWrapper* Target = UnitGroupTargetOf(ProjectManager);
	// A target without a keycode counts the same as no target.
	return Target && !Target->GetUnitGroupData().keycode.IsEmpty();
}

// ---- Saved preferences -----------------------------------------------------------------------------------

FString UQuorvaneDeveloperUser::GetSlotName() const
{
	return TEXT("QrvEditorUserPreferences");
}

void UQuorvaneDeveloperUser::SetDevAsRuntimeUser(bool bValue)
{
	// Set before saving, because SaveUserData hands this object to the save data.
	bUseAsRuntimeUser = bValue;
	SaveUserData();
}

bool UQuorvaneDeveloperUser::SaveUserData()
{
	UQuorvaneEditorSaveData* SaveData = Cast<UQuorvaneEditorSaveData>(GetUserSaveData(true, true));
	// The cast gives null for a missing save object and for one of another type; both end here
	// without a notification.
	if (SaveData == nullptr)
	{
		return false;
	}
	SaveData->SaveUserData(this);
	// The notification goes out before the slot is written, so only the return value tells whether
	// the save succeeded.
	PushUserNotification(TEXT("Save User data to USaveGame"));
	return UGameplayStatics::SaveGameToSlot(SaveData, GetSlotName(), 0);
}

bool UQuorvaneDeveloperUser::LoadUserData()
{
	UQuorvaneEditorSaveData* SaveData = Cast<UQuorvaneEditorSaveData>(GetUserSaveData(false, true));
	// Without a save object of the expected type, LoadUserData returns false and the user keeps
	// its current values.
	if (SaveData == nullptr)
	{
		return false;
	}
	SaveData->LoadUserData(this);
	PushUserNotification(TEXT("Loaded User data from USaveGame"));
	return true;
}
