#include "QuorvaneCommon/ProjectData/Wrappers/UnitWrapper.h"

#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"

UUnitWrapper* UUnitWrapper::CreateUnitWrapper(const FUnitData& Data, UUnitGroupWrapper* OwnerWrapper)
{
	if (!OwnerWrapper)
	{
		return nullptr;
	}
	UUnitWrapper* Wrapper = NewObject<UUnitWrapper>(OwnerWrapper);
	Wrapper->UnitData = Data;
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
	SetProcessState(EWrapperProcessState::EWPS_Processing);
	Request->Activate();
}

void UUnitWrapper::Received_UnitUpdate(bool bSuccess, UQuorvaneUnitResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler)
{
	const bool bSucceeded = bSuccess || (ErrorHandler && !ErrorHandler->HasError());
	if (bSucceeded && ResultHandler)
	{
		const TArray<FUnitData> Units = ResultHandler->GetUnitDataArray();
		if (Units.Num() > 0)
		{
			UpdateUnitData(Units[0]);
		}
	}
	SetProcessState(EWrapperProcessState::EWPS_Ready);
}

bool UUnitWrapper::HasDiffWithOldOne()
{
	return UnitData.HasDiff(OldUnitData);
}

void UUnitWrapper::UpdateUnitData(const FUnitData& Data)
{
	if (Data.keycode.IsEmpty())
	{
		return;
	}
	const bool bHasCurrent = !UnitData.keycode.IsEmpty();
	if (bHasCurrent && !UnitData.HasDiff(Data))
	{
		return;
	}
	if (bHasCurrent)
	{
		OldUnitData = UnitData;
	}
	UnitData = Data;
	OnUnitWrapperUpdate.Broadcast(this);
}
