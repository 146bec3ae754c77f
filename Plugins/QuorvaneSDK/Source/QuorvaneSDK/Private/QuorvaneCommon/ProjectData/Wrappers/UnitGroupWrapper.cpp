/*
 * Mirrors one unit group with its units, its configurator wrapper and its company. A refresh
 * fetches the group's record, and its reply, unless the mode is Specific, goes on to request the
 * unit list and the configurators. Unit replies are merged into the existing unit wrappers by
 * keycode, so a wrapper lives on as long as its unit is listed. Each follow-up is counted before
 * the reply that started it sets Ready.
 */
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"

#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/CompanyWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitWrapper.h"
#include "UObject/Package.h"

namespace
{
	/** A reply succeeded when it says so, or when its error record reports no error. */
	bool IsSuccessfulReply(bool bSuccess, const UQuorvaneErrorHandler* ErrorHandler)
	{
		return bSuccess || (ErrorHandler && !ErrorHandler->HasError());
	}
}

UUnitGroupWrapper::UUnitGroupWrapper()
{
	// The class default object gets no children. For other instances they are made here but have
	// no request manager yet; CreateUnitGroupWrapper supplies it.
	if (HasAnyFlags(RF_ClassDefaultObject))
	{
		return;
	}
	ConfiguratorWrapper = UConfiguratorWrapper::CreateConfiguratorWrapper(this);
	CompanyWrapper = NewObject<UCompanyWrapper>(GetTransientPackage());
	CompanyWrapper->OwnerUnitGroupWrapper = this;
}

// The manager goes to the configurator and company wrappers as well, because a wrapper without one
// leaves its requests uncounted. Null is accepted and means just that.
UUnitGroupWrapper* UUnitGroupWrapper::CreateUnitGroupWrapper(const FUnitGroupData& Data, UQuorvaneProjectRequestManager* Manager)
{
	UUnitGroupWrapper* Wrapper = NewObject<UUnitGroupWrapper>(GetTransientPackage());
	Wrapper->UnitGroupData = Data;
	Wrapper->ProjectRequestManager = Manager;
	if (Wrapper->ConfiguratorWrapper)
	{
		Wrapper->ConfiguratorWrapper->ProjectRequestManager = Manager;
	}
	if (Wrapper->CompanyWrapper)
	{
		Wrapper->CompanyWrapper->ProjectRequestManager = Manager;
	}
	return Wrapper;
}

void UUnitGroupWrapper::UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject)
{
	Super::UpdateWrapperDataWithRequest(Mode, CascadeObject);
	URequestUnitGroup* Request = URequestUnitGroup::CallRequestUnitGroup(UQuorvaneRequestUnitGroup::UnitGroupUniqueBuilder(UnitGroupData.keycode, {}));
	if (Request)
	{
		Request->OnResultNative.BindUObject(this, &UUnitGroupWrapper::Received_UnitGroupDataUpdate);
		Request->ReleaseResponseOnceHandled();
		// Counted before sending: a send refused for a missing credential completes inside Activate.
		SetProcessState(EWrapperProcessState::EWPS_Processing);
		Request->Activate();
	}
	// The company is fetched until one has been stored.
	if (CompanyWrapper && CompanyWrapper->CompanyData.keycode.IsEmpty())
	{
		// Runs even if the group's own request could not be made, and with the caller's mode and
		// cascade object.
		CompanyWrapper->UpdateWrapperDataWithRequest(Mode, CascadeObject);
	}
}

void UUnitGroupWrapper::Received_UnitGroupDataUpdate(bool bSuccess, UQuorvaneUnitGroupResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler)
{
	if (IsSuccessfulReply(bSuccess, ErrorHandler) && ResultHandler)
	{
		const FResultUnitGroup Result = ResultHandler->TakeRawData();
		// An empty reply keeps the present record, and the follow-ups below then use the keycode
		// already held.
		if (Result.data.Num() > 0)
		{
			UpdateUnitGroupData(Result.data[0]);
		}
		if (WrapperProcessMode != EWrapperProcessRequestMode::EWPRM_Specific)
		{
			// Both calls count their requests before the Ready at the end. This wrapper's own
			// count goes 1, 2 and back to 1 if the units reply comes later; the configurator list
			// is counted on its own wrapper.
			UpdateUnitsWithRequest();
			UpdateConfigurator();
		}
	}
	SetProcessState(EWrapperProcessState::EWPS_Ready);
}

bool UUnitGroupWrapper::HasDiffWithOldOne()
{
	return UnitGroupData.HasDiff(OldUnitGroupData);
}

// Stores a record and tells listeners only if it differs from the current one. A record without a
// keycode is refused, as the later requests are built from it. An unchanged record leaves
// OldUnitGroupData alone, so that still holds the state before the last real change.
void UUnitGroupWrapper::UpdateUnitGroupData(const FUnitGroupData& Data)
{
	if (Data.keycode.IsEmpty())
	{
		return;
	}
	const bool bHasCurrent = !UnitGroupData.keycode.IsEmpty();
	if (bHasCurrent && !UnitGroupData.HasDiff(Data))
	{
		return;
	}
	if (bHasCurrent)
	{
		OldUnitGroupData = UnitGroupData;
	}
	UnitGroupData = Data;
	OnUnitGroupWrapperUpdate.Broadcast(this);
}

void UUnitGroupWrapper::UpdateUnitsWithRequest()
{
	if (UnitGroupData.keycode.IsEmpty())
	{
		return;
	}
	URequestUnit* Request = URequestUnit::CallRequestUnit(UQuorvaneRequestUnit::UnitListFromUnitGroupBuilder(UnitGroupData.keycode, nullptr, {}));
	if (!Request)
	{
		return;
	}
	Request->OnResultNative.BindUObject(this, &UUnitGroupWrapper::Received_UnitsListUpdate);
	Request->ReleaseResponseOnceHandled();
	SetProcessState(EWrapperProcessState::EWPS_Processing);
	Request->Activate();
}

void UUnitGroupWrapper::Received_UnitsListUpdate(bool bSuccess, UQuorvaneUnitResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler)
{
	if (IsSuccessfulReply(bSuccess, ErrorHandler) && ResultHandler)
	{
		TArray<FUnitData> Units = ResultHandler->TakeUnitDataArray();
		// An empty list is not merged, since the merge would drop every wrapper.
		if (Units.Num() > 0)
		{
			UpdateUnitWrappersByDataList(MoveTemp(Units));
			if (ProjectRequestManager)
			{
				ProjectRequestManager->CallUpdateRequestDelegate(EUpdateRequestDataType::EURP_UnitGroup);
			}
		}
	}
	SetProcessState(EWrapperProcessState::EWPS_Ready);
}

void UUnitGroupWrapper::UpdateUnitWrappersByDataList(TArray<FUnitData> Units)
{
	// One pass over the list and one over the wrappers: a wrapper takes the first unit of its keycode (ignoring case)
	// and every other unit of that keycode goes with it; the units no wrapper took are appended in list order.
	TMap<FString, int32> FirstUnitOfKeycode;
	FirstUnitOfKeycode.Reserve(Units.Num());
	// For each unit, the index of the first unit with its keycode. Units A, b, B, C give 0, 1, 1,
	// 3. With wrappers B and X, B takes unit 1, X is dropped, unit 2 is skipped as its first is
	// taken, and A and C are appended: B, A, C.
	TArray<int32> FirstOfSameKeycode;
	FirstOfSameKeycode.Reserve(Units.Num());
	for (int32 Index = 0; Index < Units.Num(); ++Index)
	{
		if (const int32* First = FirstUnitOfKeycode.Find(Units[Index].keycode))
		{
			FirstOfSameKeycode.Add(*First);
		}
		else
		{
			FirstUnitOfKeycode.Add(Units[Index].keycode, Index);
			FirstOfSameKeycode.Add(Index);
		}
	}
	TArray<bool> KeycodeTaken;
	KeycodeTaken.Init(false, Units.Num());

	TArray<TObjectPtr<UUnitWrapper>> Kept;
	Kept.Reserve(Units.Num());
	for (UUnitWrapper* Wrapper : UnitWrappers)
	{
		const int32* First = Wrapper ? FirstUnitOfKeycode.Find(Wrapper->UnitData.keycode) : nullptr;
		// Drops wrappers whose unit is no longer listed, and a second wrapper of the same keycode,
		// whose unit has already been moved out.
		if (!First || KeycodeTaken[*First])
		{
			continue;
		}
		KeycodeTaken[*First] = true;
		// Reusing the wrapper keeps pointers held elsewhere valid. The unit is moved from here on,
		// which is why the next loop goes by the index list and not by keycodes.
		Wrapper->UpdateUnitData(MoveTemp(Units[*First]));
		Kept.Add(Wrapper);
	}
	for (int32 Index = 0; Index < Units.Num(); ++Index)
	{
		if (!KeycodeTaken[FirstOfSameKeycode[Index]])
		{
			// Nothing sets KeycodeTaken in this loop, so repeated units of a keycode that no
			// wrapper held each get a wrapper.
			Kept.Add(UUnitWrapper::CreateUnitWrapper(MoveTemp(Units[Index]), this));
		}
	}
	UnitWrappers = MoveTemp(Kept);
}

void UUnitGroupWrapper::UpdateConfigurator()
{
	if (ConfiguratorWrapper)
	{
		// Handing over this group's cascade object puts the configurator's requests under the same
		// key in the manager.
		ConfiguratorWrapper->UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, GetCascadeProcessObject());
	}
}

TArray<FUnitData> UUnitGroupWrapper::GetUnitListData() const
{
	TArray<FUnitData> Result;
	for (const UUnitWrapper* Wrapper : UnitWrappers)
	{
		if (Wrapper)
		{
			Result.Add(Wrapper->GetUnitData());
		}
	}
	return Result;
}

TArray<FString> UUnitGroupWrapper::GetUnitsKeyCodes() const
{
	TArray<FString> Result;
	for (const FUnitData& Unit : GetUnitListData())
	{
		Result.Add(Unit.keycode);
	}
	return Result;
}

TArray<FName> UUnitGroupWrapper::GetUnitSelectionKeycodes() const
{
	TArray<FName> Result;
	for (const FUnitData& Unit : GetUnitListData())
	{
		Result.Add(FName(*Unit.keycode));
	}
	return Result;
}

// Replaces the selection with those of the given keycodes that a unit of this group has, in the
// order given. With units A1 and B2, asking for B2 and Z9 selects B2 alone; if none match, the
// selection becomes empty.
void UUnitGroupWrapper::SetUnitSelectionByKeycodes(const TArray<FName>& Keycodes)
{
	const TArray<FString> UnitKeycodes = GetUnitsKeyCodes();
	TArray<FName> Selection;
	for (const FName& Keycode : Keycodes)
	{
		const FString Text = Keycode.ToString();
		// Compared without case because FName does not promise to give back the letter case it was
		// made from.
		if (UnitKeycodes.ContainsByPredicate([&Text](const FString& UnitKeycode) { return UnitKeycode.Equals(Text, ESearchCase::IgnoreCase); }))
		{
			Selection.Add(Keycode);
		}
	}
	UnitSelectionKeycodes = MoveTemp(Selection);
}

// Copies the pointers, so changing the returned array does not change the group's own list.
TArray<UUnitWrapper*> UUnitGroupWrapper::GetUnitWrappers() const
{
	TArray<UUnitWrapper*> Result;
	for (UUnitWrapper* Wrapper : UnitWrappers)
	{
		Result.Add(Wrapper);
	}
	return Result;
}
