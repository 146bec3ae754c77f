/*
 * Fetches the company record that belongs to the owning unit group and keeps the one before it. A
 * reply that fails or holds no record leaves both as they were, but still sets Ready so that the
 * count taken before sending is released.
 */
#include "QuorvaneCommon/ProjectData/Wrappers/CompanyWrapper.h"

#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"

void UCompanyWrapper::UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject)
{
	Super::UpdateWrapperDataWithRequest(Mode, CascadeObject);
	const FString UnitGroupKeycode = OwnerUnitGroupWrapper ? OwnerUnitGroupWrapper->GetUnitGroupData().keycode : FString();
	URequestCompany* Request = URequestCompany::CallRequestCompany(UQuorvaneRequestCompany::CompanyFromUnitGroup(UnitGroupKeycode));
	if (!Request)
	{
		return;
	}
	Request->OnResultNative.BindUObject(this, &UCompanyWrapper::Received_CompanyDataUpdate);
	Request->ReleaseResponseOnceHandled();
	// Has to precede Activate, which may deliver the reply before it returns; Ready would then
	// come before Processing and leave the request counted for good.
	SetProcessState(EWrapperProcessState::EWPS_Processing);
	Request->Activate();
}

void UCompanyWrapper::Received_CompanyDataUpdate(bool bSuccess, UQuorvaneCompanyResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler)
{
	if (bSuccess && ResultHandler)
	{
		FResultCompany Result = ResultHandler->TakeRawData();
		if (Result.data.Num() > 0)
		{
			// The current record moves to the old one first, since the next line overwrites it.
			OldCompanyData = MoveTemp(CompanyData);
			CompanyData = MoveTemp(Result.data[0]);
		}
	}
	SetProcessState(EWrapperProcessState::EWPS_Ready);
}
