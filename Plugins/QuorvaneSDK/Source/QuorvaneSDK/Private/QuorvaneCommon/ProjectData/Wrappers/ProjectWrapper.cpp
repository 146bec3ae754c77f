/*
 * Keeps a project's unit groups as wrappers and refreshes them from the project data. A reply
 * updates the wrappers whose keycode is known, adds wrappers for new ones and, unless the mode is
 * Specific, passes the refresh on to every child under the same cascade object. The previous and
 * latest record lists are kept apart from the wrappers so that they can be compared. Targets and
 * look-ups work on the wrapper collection.
 */
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"

#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"

namespace
{
	// Returns the first wrapper with the keycode, ignoring case, and null if there is none; empty
	// slots are passed over.
	UUnitGroupWrapper* FindByKeycode(const TArray<TObjectPtr<UUnitGroupWrapper>>& Wrappers, const FString& Keycode)
	{
		for (UUnitGroupWrapper* Wrapper : Wrappers)
		{
			if (Wrapper && Wrapper->GetUnitGroupData().keycode.Equals(Keycode, ESearchCase::IgnoreCase))
			{
				return Wrapper;
			}
		}
		return nullptr;
	}
}

void UProjectWrapper::UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject)
{
	Super::UpdateWrapperDataWithRequest(Mode, CascadeObject);
	URequestProjectData* Request = URequestProjectData::CallRequestProjectsDataByProject(Project);
	if (!Request)
	{
		return;
	}
	Request->OnResultNative.BindUObject(this, &UProjectWrapper::Received_ProjectDataUpdate);
	Request->ReleaseResponseOnceHandled();
	// Counted before sending: a send refused for a missing credential completes inside Activate.
	SetProcessState(EWrapperProcessState::EWPS_Processing);
	Request->Activate();
}

void UProjectWrapper::Received_ProjectDataUpdate(bool bSuccess, UQuorvaneProjectDataResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, FProject& ProjectRequested)
{
	// A failed reply changes neither the wrappers nor the record lists; it only releases its
	// count.
	if (!bSuccess || !ResultHandler)
	{
		SetProcessState(EWrapperProcessState::EWPS_Ready);
		return;
	}

	TArray<FUnitGroupData> NewCollection;
	const FResultProjectData Result = ResultHandler->TakeRawData();
	for (const FProjectData& Entry : Result.data)
	{
		NewCollection.Add(Entry.homeGroup);
		if (UUnitGroupWrapper* Existing = FindByKeycode(UnitGroupWrapperCollection, Entry.homeGroup.keycode))
		{
			// Updated in place, so pointers to the wrapper, such as UnitGroupTarget, keep leading
			// to current data. Wrappers of groups the reply does not list stay in the collection.
			Existing->UpdateUnitGroupData(Entry.homeGroup);
		}
		else
		{
			AddUnitGroup(UUnitGroupWrapper::CreateUnitGroupWrapper(Entry.homeGroup, ProjectRequestManager));
		}
	}
	// On the first load there is nothing to keep, so the old list stays empty and
	// HasDiffWithOldOne reports a difference for any non-empty reply. A second, equal reply then
	// compares equal.
	if (UnitGroupCollection.Num() > 0)
	{
		OldUnitGroupCollection = UnitGroupCollection;
	}
	UnitGroupCollection = MoveTemp(NewCollection);

	// Reads the mode held since the request was started; the base update does not change it while
	// this wrapper is Processing.
	if (WrapperProcessMode != EWrapperProcessRequestMode::EWPRM_Specific)
	{
		// A copy: a child's refresh may run listeners that reach back into the collection.
		const TArray<TObjectPtr<UUnitGroupWrapper>> Children = UnitGroupWrapperCollection;
		for (UUnitGroupWrapper* Child : Children)
		{
			if (Child)
			{
				Child->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, GetCascadeProcessObject());
			}
		}
	}
	// Last, so the key cannot complete before the children's requests are counted.
	SetProcessState(EWrapperProcessState::EWPS_Ready);
}

bool UProjectWrapper::HasDiffWithOldOne()
{
	// Same sense as the unit-group and unit wrappers: true when the latest list differs from the previous one.
	if (OldUnitGroupCollection.Num() != UnitGroupCollection.Num())
	{
		return true;
	}
	// Compared place by place, so the same groups in another order count as a difference. The size
	// test above keeps both indexes in range.
	for (int32 Index = 0; Index < UnitGroupCollection.Num(); ++Index)
	{
		if (OldUnitGroupCollection[Index] != UnitGroupCollection[Index])
		{
			return true;
		}
	}
	return false;
}

// Rejects null and any wrapper whose record equals one already held. This uses the record's own
// equality, not the keycode search, so callers that want one wrapper per keycode check that
// beforehand.
void UProjectWrapper::AddUnitGroup(UUnitGroupWrapper* UnitGroupWrapper)
{
	if (!UnitGroupWrapper)
	{
		return;
	}
	const FUnitGroupData Record = UnitGroupWrapper->GetUnitGroupData();
	for (const UUnitGroupWrapper* Existing : UnitGroupWrapperCollection)
	{
		if (Existing && Existing->GetUnitGroupData() == Record)
		{
			return;
		}
	}
	UnitGroupWrapperCollection.Add(UnitGroupWrapper);
}

// Null is ignored, so the target can be changed here but not cleared. The overload by keycode
// likewise keeps the old target when nothing matches.
void UProjectWrapper::SetUnitGroupTarget(UUnitGroupWrapper* UnitGroupWrapper)
{
	if (UnitGroupWrapper)
	{
		UnitGroupTarget = UnitGroupWrapper;
	}
}

void UProjectWrapper::SetUnitGroupTarget(const FString& Keycode)
{
	if (UUnitGroupWrapper* Found = FindByKeycode(UnitGroupWrapperCollection, Keycode))
	{
		UnitGroupTarget = Found;
	}
}

FName UProjectWrapper::GetSelectedUnitGroupName() const
{
	if (!UnitGroupTarget)
	{
		return NAME_None;
	}
	return FName(*UnitGroupTarget->GetUnitGroupData().displayname);
}

// Builds a new array, so a caller can loop over it while wrappers are added to the project. Empty
// slots are copied too, and callers have to test for null.
TArray<UUnitGroupWrapper*> UProjectWrapper::GetUnitGroupWrapperCollection() const
{
	TArray<UUnitGroupWrapper*> Result;
	for (UUnitGroupWrapper* Wrapper : UnitGroupWrapperCollection)
	{
		Result.Add(Wrapper);
	}
	return Result;
}

TArray<FUnitGroupData> UProjectWrapper::GetUnitGroupListData() const
{
	TArray<FUnitGroupData> Result;
	for (const UUnitGroupWrapper* Wrapper : UnitGroupWrapperCollection)
	{
		if (Wrapper)
		{
			Result.Add(Wrapper->GetUnitGroupData());
		}
	}
	return Result;
}

TArray<UConfiguratorWrapper*> UProjectWrapper::GetConfigurators() const
{
	TArray<UConfiguratorWrapper*> Result;
	for (const UUnitGroupWrapper* Wrapper : UnitGroupWrapperCollection)
	{
		if (Wrapper && Wrapper->GetConfiguratorWrapper())
		{
			Result.Add(Wrapper->GetConfiguratorWrapper());
		}
	}
	return Result;
}

// Searches the groups in collection order and returns the wrapper that holds the name, not the
// configurator record. If two groups have the name, the earlier group's wrapper is returned.
UConfiguratorWrapper* UProjectWrapper::GetConfiguratorByName(const FName& Name) const
{
	for (const UUnitGroupWrapper* Wrapper : UnitGroupWrapperCollection)
	{
		UConfiguratorWrapper* Configurator = Wrapper ? Wrapper->GetConfiguratorWrapper() : nullptr;
		if (Configurator && Configurator->HasConfigurationName(Name))
		{
			return Configurator;
		}
	}
	return nullptr;
}

// Takes the company from the first unit group alone; later groups are not tried when that one has
// none. The result can be null, and the warnings depend on the log level.
UCompanyWrapper* UProjectWrapper::GetCompanyWrapper() const
{
	if (UnitGroupWrapperCollection.Num() == 0)
	{
		if (QuorvaneSDKLog::ShouldLog(1))
		{
			UE_LOG(LogQuorvaneSDK, Warning, TEXT("ProjectWrapper: GetCompanyWrapper: UnitGroupWrapperCollection is empty"));
		}
		return nullptr;
	}
	UCompanyWrapper* Company = UnitGroupWrapperCollection[0] ? UnitGroupWrapperCollection[0]->GetCompanyWrapper() : nullptr;
	if (!Company && QuorvaneSDKLog::ShouldLog(1))
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("ProjectWrapper: GetCompanyWrapper: CompanyWrapper from UnitGroupWrapperCollection is null"));
	}
	return Company;
}
