/*
 * Tracks running requests per cascade object and turns the counts into a state, progress events
 * and a completion event; it is also the entry point to the project wrapper and the unit groups,
 * units and configurator below it. AddProcess opens a request, RemoveProcess closes one and
 * reports at once, and HandBackProcesses closes several but leaves the reporting to a ticker. They
 * share ProcessCounts, where a pair holds finished requests in Key and started ones in Value, and
 * completion is announced only when that map is empty. Most selection and lookup calls work on the
 * current unit group target.
 */
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"

#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/Notifications/QuorvaneNotificationTypes.h"
#include "QuorvaneCommon/ProjectData/Wrappers/CompanyWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "UObject/Package.h"

UQuorvaneProjectRequestManager::UQuorvaneProjectRequestManager()
{
	// The class default object gets no wrapper, which is one case the null checks on
	// ProjectWrapper cover.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return;
	}
	ProjectWrapper = NewObject<UProjectWrapper>(GetTransientPackage());
	ProjectWrapper->ProjectRequestManager = this;
}

void UQuorvaneProjectRequestManager::AddProcess(UObject* CascadeObject)
{
	// A new request keeps the run going, so a pending hand-back announcement may still report
	// progress but must not declare the manager ready.
	bHandBackEndedRequests = false;
	TPair<int32, int32>& Counts = ProcessCounts.FindOrAdd(CascadeObject);
	++Counts.Value;
	// Copied because the state broadcast below can reach listeners that add or remove requests,
	// which may move or drop the map entry Counts refers to.
	const TPair<int32, int32> Snapshot = Counts;
	if (StateProcess != EProjectManagerState::EPMS_OnRequest)
	{
		SetStateProcess(EProjectManagerState::EPMS_OnRequest);
	}
	OnUpdateDataProgress.Broadcast(Snapshot.Key, Snapshot.Value);
}

void UQuorvaneProjectRequestManager::RemoveProcess(UObject* CascadeObject)
{
	TPair<int32, int32>* Counts = ProcessCounts.Find(CascadeObject);
	if (!Counts)
	{
		return;
	}
	// With two requests started, the first finish reports 1 of 2 and the second 2 of 2, which
	// closes the key.
	++Counts->Key;
	const TPair<int32, int32> Snapshot = *Counts;
	// Dropped before the broadcast, so that a listener starting a request opens a new count for the key.
	if (Snapshot.Key == Snapshot.Value)
	{
		ProcessCounts.Remove(CascadeObject);
	}
	// Every finished request is reported, so that progress moves while the cascade runs.
	OnUpdateDataProgress.Broadcast(Snapshot.Key, Snapshot.Value);
	if (Snapshot.Key != Snapshot.Value)
	{
		return;
	}
	// Checked after the broadcast: other keys may still be running, or a listener may have just
	// started a request, and then the state must stay on request.
	if (ProcessCounts.Num() == 0)
	{
		bHandBackEndedRequests = false;
		SetStateProcess(EProjectManagerState::EPMS_Ready);
		CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_CompletedWorkers);
	}
}

// Closes up to Count requests of one key without calling listeners from inside this call. The
// counts change at once, while one progress pair per request is queued for
// AnnounceHandedBackProcesses. A Count above the number still open is harmless, because the loop
// stops once the key is gone.
void UQuorvaneProjectRequestManager::HandBackProcesses(UObject* CascadeObject, int32 Count)
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		TPair<int32, int32>* Counts = ProcessCounts.Find(CascadeObject);
		if (!Counts)
		{
			break;
		}
		++Counts->Key;
		HandedBackProgress.Add(*Counts);
		if (Counts->Key == Counts->Value)
		{
			ProcessCounts.Remove(CascadeObject);
			// Remembers that a hand-back emptied the map, since the ready state is only set later,
			// on the tick.
			bHandBackEndedRequests |= ProcessCounts.Num() == 0;
		}
	}
	// One ticker serves all hand-backs made before it fires; the weak lambda keeps it from running
	// on a destroyed manager.
	if (HandedBackProgress.Num() > 0 && !HandBackTicker.IsValid())
	{
		HandBackTicker = FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(this, [this](float DeltaTime) {
			return AnnounceHandedBackProcesses(DeltaTime);
		}));
	}
}

bool UQuorvaneProjectRequestManager::AnnounceHandedBackProcesses(float DeltaTime)
{
	// Cleared before the broadcasts, so that a listener handing back more requests can schedule
	// another ticker.
	HandBackTicker.Reset();
	// Moved out of the member because listeners may queue further pairs while this loop runs.
	const TArray<TPair<int32, int32>> Progress = MoveTemp(HandedBackProgress);
	HandedBackProgress.Reset();
	for (const TPair<int32, int32>& Counts : Progress)
	{
		OnUpdateDataProgress.Broadcast(Counts.Key, Counts.Value);
	}
	// Both conditions are read after the broadcasts. If a listener calls AddProcess, the flag is
	// cleared and the map filled, so the manager stays on request until that work ends.
	if (bHandBackEndedRequests && ProcessCounts.Num() == 0)
	{
		bHandBackEndedRequests = false;
		SetStateProcess(EProjectManagerState::EPMS_Ready);
		CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_CompletedWorkers);
	}
	// Returning false removes the ticker after this single run.
	return false;
}

void UQuorvaneProjectRequestManager::SetStateProcess(EProjectManagerState NewState)
{
	if (StateProcess == NewState)
	{
		return;
	}
	// Stored before broadcasting, so listeners that query the manager or set the same state again
	// already see the new value.
	StateProcess = NewState;
	OnStateChangeNative.Broadcast(NewState);
	OnProjectManagerStateChanged.Broadcast(NewState);
}

void UQuorvaneProjectRequestManager::CallUpdateRequestDelegate(EUpdateRequestDataType DataType)
{
	OnManagerDataUpdated.Broadcast(DataType, EUpdateRequestType::EURT_Once);
	OnUpdateRequestNative.Broadcast(DataType, EUpdateRequestType::EURT_Once);
}

bool UQuorvaneProjectRequestManager::CheckProjectManagerStateOrWait(const FOnReadyDelegate& OnReady)
{
	if (StateProcess == EProjectManagerState::EPMS_Ready)
	{
		// The caller carries on by itself here; OnReady is not called.
		return true;
	}
	OnStateChangeNative.AddLambda([OnReady](EProjectManagerState NewState)
	{
		if (NewState == EProjectManagerState::EPMS_Ready)
		{
			OnReady.ExecuteIfBound();
		}
	});
	return false;
}

void UQuorvaneProjectRequestManager::ClearData()
{
	SetStateProcess(EProjectManagerState::EPMS_UnInit);
	OnClearData.Broadcast();
}

void UQuorvaneProjectRequestManager::ClearAllBackgroundProcess()
{
	// A copy: each stop takes its wrapper out of the set.
	const TSet<TWeakObjectPtr<UBaseWrapper>> Wrappers = BackgroundWrappers;
	for (const TWeakObjectPtr<UBaseWrapper>& Weak : Wrappers)
	{
		if (UBaseWrapper* Wrapper = Weak.Get())
		{
			Wrapper->StopWrapperToBackgroundUpdate();
		}
		else
		{
			// A destroyed wrapper can no longer take itself out, so its stale entry is dropped
			// here.
			BackgroundWrappers.Remove(Weak);
		}
	}
}

// Prefers the company of the targeted unit group and falls back to that of the first group in the
// collection. CompanyData is left untouched when false is returned.
bool UQuorvaneProjectRequestManager::GetCompanyData(FCompanyData& CompanyData)
{
	if (!ProjectWrapper)
	{
		return false;
	}
	UCompanyWrapper* Company = nullptr;
	if (UUnitGroupWrapper* Target = ProjectWrapper->GetUnitGroupTarget(); Target && Target->GetCompanyWrapper())
	{
		Company = Target->GetCompanyWrapper();
	}
	else
	{
		const TArray<UUnitGroupWrapper*> UnitGroups = ProjectWrapper->GetUnitGroupWrapperCollection();
		Company = UnitGroups.Num() > 0 && UnitGroups[0] ? UnitGroups[0]->GetCompanyWrapper() : nullptr;
	}
	if (!Company)
	{
		return false;
	}
	CompanyData = Company->CompanyData;
	return true;
}

// Searches only the targeted unit group, ignoring case. Without a target or a match the result is
// a default FUnitData, so callers have to inspect it to tell a miss.
FUnitData UQuorvaneProjectRequestManager::GetUnitDataByKeyCode(FString InKeyCode)
{
	UUnitGroupWrapper* Target = ProjectWrapper ? ProjectWrapper->GetUnitGroupTarget() : nullptr;
	if (!Target)
	{
		return FUnitData();
	}
	for (const FUnitData& Unit : Target->GetUnitListData())
	{
		if (Unit.keycode.Equals(InKeyCode, ESearchCase::IgnoreCase))
		{
			return Unit;
		}
	}
	return FUnitData();
}

bool UQuorvaneProjectRequestManager::GetUnitGroupDataByKeycode(FString InUnitGroupKeycode, FUnitGroupData& OutUnitGroupData)
{
	if (!ProjectWrapper)
	{
		return false;
	}
	for (const UUnitGroupWrapper* Wrapper : ProjectWrapper->GetUnitGroupWrapperCollection())
	{
		if (Wrapper && Wrapper->GetUnitGroupData().keycode.Equals(InUnitGroupKeycode, ESearchCase::IgnoreCase))
		{
			OutUnitGroupData = Wrapper->GetUnitGroupData();
			return true;
		}
	}
	return false;
}

bool UQuorvaneProjectRequestManager::GetUnitGroupDataTarget(FUnitGroupData& UnitGroupData)
{
	UUnitGroupWrapper* Target = ProjectWrapper ? ProjectWrapper->GetUnitGroupTarget() : nullptr;
	if (!Target)
	{
		return false;
	}
	UnitGroupData = Target->GetUnitGroupData();
	return true;
}

bool UQuorvaneProjectRequestManager::IsUnitGroupSelected(FName& OutSelectedUnitGroup) const
{
	OutSelectedUnitGroup = ProjectWrapper ? ProjectWrapper->GetSelectedUnitGroupName() : NAME_None;
	return !OutSelectedUnitGroup.IsNone();
}

bool UQuorvaneProjectRequestManager::IsValidProjectApikey() const
{
	// Tests only that a key is present, not that a server accepts it.
	return ProjectWrapper && !ProjectWrapper->GetProjectData().apiKey.apiKey.IsEmpty();
}

void UQuorvaneProjectRequestManager::RequestAllProjectInformation()
{
	if (ProjectWrapper)
	{
		ProjectWrapper->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, nullptr);
	}
}

void UQuorvaneProjectRequestManager::RequestConfiguratorFromUnitGroupSelected()
{
	UUnitGroupWrapper* Target = ProjectWrapper ? ProjectWrapper->GetUnitGroupTarget() : nullptr;
	if (Target && Target->GetConfiguratorWrapper())
	{
		Target->GetConfiguratorWrapper()->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, nullptr);
	}
}

void UQuorvaneProjectRequestManager::RequestConfiguratorUnit()
{
	RequestConfiguratorFromUnitGroupSelected();
}

void UQuorvaneProjectRequestManager::RequestUnitsFromUnitGroupSelected()
{
	if (UUnitGroupWrapper* Target = ProjectWrapper ? ProjectWrapper->GetUnitGroupTarget() : nullptr)
	{
		Target->UpdateUnitsWithRequest();
	}
}

void UQuorvaneProjectRequestManager::SetConfiguratorUnitTarget(const FUnitData& InUnit)
{
	if (!InUnit.keycode.IsEmpty())
	{
		SetConfiguratorUnitTargetByKeycode(InUnit.keycode);
	}
}

void UQuorvaneProjectRequestManager::SetConfiguratorUnitTargetByKeycode(FString InUnitKeycode)
{
	if (!ProjectWrapper)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("QuorvaneProjectRequestManager: ProjectWrapper is null to SetConfiguratorUnitTargetByKeycode"));
		return;
	}
	UUnitGroupWrapper* Target = ProjectWrapper->GetUnitGroupTarget();
	if (!Target)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("QuorvaneProjectRequestManager: UnitGroupWrapper is null to SetConfiguratorUnitTargetByKeycode"));
		return;
	}
	UConfiguratorWrapper* Configurator = Target->GetConfiguratorWrapper();
	if (!Configurator)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("QuorvaneProjectRequestManager: ConfiguratorWrapper is null to SetConfiguratorUnitTargetByKeycode"));
		return;
	}
	Configurator->SetUnitConfiguratorTargetByKeycode(InUnitKeycode);
}

void UQuorvaneProjectRequestManager::SetSelectedUnitGroup(const FName& InUnitGroupKeycode)
{
	if (!ProjectWrapper)
	{
		return;
	}
	ProjectWrapper->SetUnitGroupTarget(InUnitGroupKeycode.ToString());
	// Cached mode announces the new selection from data already held. Otherwise a full cascade is
	// requested, but only if the keycode led to a target; without one, nothing is requested or
	// announced here.
	if (UpdateRequestType == EProjectUpdateRequestType::ERU_Cached)
	{
		CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_UnitGroup);
	}
	else if (ProjectWrapper->HasUnitGroupTarget())
	{
		ProjectWrapper->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, nullptr);
	}
}

void UQuorvaneProjectRequestManager::SetSelectedUnits(const TArray<FName>& InUnitsSelection)
{
	if (!ProjectWrapper)
	{
		return;
	}
	UUnitGroupWrapper* Target = ProjectWrapper->GetUnitGroupTarget();
	if (Target)
	{
		Target->SetUnitSelectionByKeycodes(InUnitsSelection);
	}
	// The selection is already stored on the target, and cached mode ends here without a broadcast
	// from this method.
	if (UpdateRequestType == EProjectUpdateRequestType::ERU_Cached)
	{
		return;
	}
	if (Target)
	{
		Target->UpdateUnitsWithRequest();
	}
	else
	{
		// With no target there is nothing to request, so listeners are told directly.
		CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_Unit);
	}
}

// Fills the wrapper with a local project that uses the configured key as both keycode and API key.
// No request is sent from here, and false means the wrapper's project was left unchanged.
bool UQuorvaneProjectRequestManager::CreateProjectFromSettings()
{
	if (!GetDefault<UQuorvaneSDKSettings>())
	{
		return false;
	}
	const FString Key = UQuorvaneSDKSettings::GetApiKey(false);
	if (Key.IsEmpty())
	{
		UQuorvaneSDKEngineSubsystem::PushNotificationSDK(FNotificationItem(TEXT("No Apikey found for Select a UserProjects"),
			TEXT("No ApiKey valid on settings. No project is selected for request. Make sure to setup any project before do requests."),
			ENotificationType::ENT_Error, FGameplayTagContainer(), nullptr));
		return false;
	}
	if (!ProjectWrapper)
	{
		return false;
	}
	FProject Project;
	Project.keycode = Key;
	Project.apiKey.id = -1;
	Project.apiKey.apiKey = Key;
	ProjectWrapper->SetProjectData(Project);
	return true;
}
