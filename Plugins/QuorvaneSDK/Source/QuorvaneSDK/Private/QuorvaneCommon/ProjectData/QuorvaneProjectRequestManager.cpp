#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"

#include "QuorvaneCommon/QuorvaneSDKLog.h"

// The wrapper tree (project, unit groups, units, configurators, companies) plugs in here; until it
// does, the functions that walk it find no project wrapper and do nothing.

UQuorvaneProjectRequestManager::UQuorvaneProjectRequestManager() = default;

void UQuorvaneProjectRequestManager::AddProcess(UObject* CascadeObject)
{
	TPair<int32, int32>& Counts = ProcessCounts.FindOrAdd(CascadeObject);
	++Counts.Value;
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
	++Counts->Key;
	if (Counts->Key != Counts->Value)
	{
		return;
	}
	const int32 Total = Counts->Value;
	ProcessCounts.Remove(CascadeObject);
	OnUpdateDataProgress.Broadcast(Total, Total);
	if (ProcessCounts.Num() == 0)
	{
		SetStateProcess(EProjectManagerState::EPMS_Ready);
		CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_CompletedWorkers);
	}
}

void UQuorvaneProjectRequestManager::SetStateProcess(EProjectManagerState NewState)
{
	if (StateProcess == NewState)
	{
		return;
	}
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

void UQuorvaneProjectRequestManager::ClearAllBackgroundProcess() {}
bool UQuorvaneProjectRequestManager::GetCompanyData(FCompanyData&) { return false; }
FUnitData UQuorvaneProjectRequestManager::GetUnitDataByKeyCode(FString) { return FUnitData(); }
bool UQuorvaneProjectRequestManager::GetUnitGroupDataByKeycode(FString, FUnitGroupData&) { return false; }
bool UQuorvaneProjectRequestManager::GetUnitGroupDataTarget(FUnitGroupData&) { return false; }
bool UQuorvaneProjectRequestManager::IsUnitGroupSelected(FName& OutSelectedUnitGroup) const { OutSelectedUnitGroup = NAME_None; return false; }
bool UQuorvaneProjectRequestManager::IsValidProjectApikey() const { return false; }
void UQuorvaneProjectRequestManager::RequestAllProjectInformation() {}
void UQuorvaneProjectRequestManager::RequestConfiguratorFromUnitGroupSelected() {}
void UQuorvaneProjectRequestManager::RequestConfiguratorUnit() {}
void UQuorvaneProjectRequestManager::RequestUnitsFromUnitGroupSelected() {}
void UQuorvaneProjectRequestManager::SetConfiguratorUnitTarget(const FUnitData&) {}
void UQuorvaneProjectRequestManager::SetConfiguratorUnitTargetByKeycode(FString) {}
void UQuorvaneProjectRequestManager::SetSelectedUnitGroup(const FName&) {}
void UQuorvaneProjectRequestManager::SetSelectedUnits(const TArray<FName>&) {}
bool UQuorvaneProjectRequestManager::CreateProjectFromSettings() { return false; }
