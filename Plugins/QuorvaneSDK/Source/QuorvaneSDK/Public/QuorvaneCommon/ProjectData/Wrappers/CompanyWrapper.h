/*
 * Declares the project-tree node that holds one company record for a unit group. A refresh enters
 * through the request override, and the handler taking a success flag, result and error is there
 * for the reply.
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneCompanyRecords.h"
#include "QuorvaneCommon/ProjectData/Wrappers/BaseWrapper.h"
#include "CompanyWrapper.generated.h"

class UCompanyWrapper;
class UQuorvaneCompanyResultHandler;
class UQuorvaneErrorHandler;
class UUnitGroupWrapper;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnCompanyWrapperUpdate, UCompanyWrapper*, CompanyWrapper);

/** The company of one unit group, fetched once and kept. */
UCLASS(Transient, NotBlueprintable)
class UCompanyWrapper : public UBaseWrapper
{
	GENERATED_BODY()

	friend class UUnitGroupWrapper;
	friend class UQuorvaneProjectRequestManager;

public:
	virtual void UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject) override;
	/* Constant, so asking this node for a difference never compares the two records below. */
	virtual bool HasDiffWithOldOne() override { return false; }

protected:
	void Received_CompanyDataUpdate(bool bSuccess, UQuorvaneCompanyResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler);

	FCompanyData OldCompanyData;
	FCompanyData CompanyData;

	/* Reflected so that the garbage collector sees the reference to the owner. */
	UPROPERTY()
	TObjectPtr<UUnitGroupWrapper> OwnerUnitGroupWrapper = nullptr;
};
