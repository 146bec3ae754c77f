/*
 * Keeps one unit's record together with the record it replaced, and refreshes it from the service.
 * A refresh runs from UpdateWrapperDataWithRequest through the request's native callback to
 * UpdateUnitData, which filters the incoming record before ReplaceUnitData shifts current to old
 * and broadcasts. The process state turns to Processing before the request is activated and back
 * to Ready in the callback.
 */
#include "QuorvaneCommon/ProjectData/Wrappers/UnitWrapper.h"

#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"

UUnitWrapper* UUnitWrapper::CreateUnitWrapper(const FUnitData& Data, UUnitGroupWrapper* OwnerWrapper)
{
	return CreateUnitWrapper(FUnitData(Data), OwnerWrapper);
}

UUnitWrapper* UUnitWrapper::CreateUnitWrapper(FUnitData&& Data, UUnitGroupWrapper* OwnerWrapper)
{
	if (!OwnerWrapper)
	{
		return nullptr;
	}
	UUnitWrapper* Wrapper = NewObject<UUnitWrapper>(OwnerWrapper);
	// Written directly rather than through UpdateUnitData, so creating a wrapper broadcasts
	// nothing and leaves no old record.
	Wrapper->UnitData = MoveTemp(Data);
	Wrapper->OwnerUnitGroup = OwnerWrapper;
	Wrapper->WrapperState = EWrapperProcessState::EWPS_Ready;
	return Wrapper;
}

void UUnitWrapper::UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject)
{
	Super::UpdateWrapperDataWithRequest(Mode, CascadeObject);
	URequestUnit* Request = URequestUnit::CallRequestUnit(UQuorvaneRequestUnit::UnitUniqueBuilder(UnitData.keycode, {}));
	if (!Request)
	{
		return;
	}
	Request->OnResultNative.BindUObject(this, &UUnitWrapper::Received_UnitUpdate);
	Request->ReleaseResponseOnceHandled();
	// Callback and state are both in place before Activate, so a reply that arrives during
	// activation still ends in Ready.
	SetProcessState(EWrapperProcessState::EWPS_Processing);
	Request->Activate();
}

void UUnitWrapper::Received_UnitUpdate(bool bSuccess, UQuorvaneUnitResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler)
{
	const bool bSucceeded = bSuccess || (ErrorHandler && !ErrorHandler->HasError());
	if (bSucceeded && ResultHandler)
	{
		TArray<FUnitData> Units = ResultHandler->TakeUnitDataArray();
		if (Units.Num() > 0)
		{
			UpdateUnitData(MoveTemp(Units[0]));
		}
	}
	// Reached on failure and on an empty reply too; otherwise the wrapper would stay in
	// Processing.
	SetProcessState(EWrapperProcessState::EWPS_Ready);
}

bool UUnitWrapper::HasDiffWithOldOne()
{
	// Until a first replacement there is no old record, so the comparison is with a default one.
	return UnitData.HasDiff(OldUnitData ? *OldUnitData : FUnitData());
}

bool UUnitWrapper::TakesUnitData(const FUnitData& Data) const
{
	// A record without a keycode is refused. A wrapper that has no keycode yet takes any keyed
	// record; after that, only one that HasDiff reports as different.
	return !Data.keycode.IsEmpty() && (UnitData.keycode.IsEmpty() || UnitData.HasDiff(Data));
}

void UUnitWrapper::UpdateUnitData(const FUnitData& Data)
{
	if (TakesUnitData(Data))
	{
		ReplaceUnitData(FUnitData(Data));
	}
}

void UUnitWrapper::UpdateUnitData(FUnitData&& Data)
{
	if (TakesUnitData(Data))
	{
		ReplaceUnitData(MoveTemp(Data));
	}
}

void UUnitWrapper::ReplaceUnitData(FUnitData&& Data)
{
	// The current record must move out before the new one overwrites it. One without a keycode is
	// not kept as old.
	if (!UnitData.keycode.IsEmpty())
	{
		if (OldUnitData)
		{
			*OldUnitData = MoveTemp(UnitData);
		}
		else
		{
			OldUnitData = MakeUnique<FUnitData>(MoveTemp(UnitData));
		}
	}
	UnitData = MoveTemp(Data);
	OnUnitWrapperUpdate.Broadcast(this);
}
