#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneCommon/ProjectData/Wrappers/BaseWrapper.h"
#include "UnitWrapper.generated.h"

class UQuorvaneErrorHandler;
class UQuorvaneUnitResultHandler;
class UUnitGroupWrapper;
class UUnitWrapper;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUnitWrapperUpdate, UUnitWrapper*, UnitWrapper);

/** Manages the information of a unit, controlling changes and updating data through individual requests. */
UCLASS(Transient, NotBlueprintable)
class QUORVANESDK_API UUnitWrapper : public UBaseWrapper
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable, Category = "UnitWrapper")
	FOnUnitWrapperUpdate OnUnitWrapperUpdate;

	/** A ready wrapper holding Data, inside its unit group. */
	static UUnitWrapper* CreateUnitWrapper(const FUnitData& Data, UUnitGroupWrapper* OwnerWrapper);

	virtual void UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject) override;
	virtual bool HasDiffWithOldOne() override;

	/** Takes Data when it has a keycode and differs from the current record; broadcasts the update when taken. */
	void UpdateUnitData(const FUnitData& Data);
	FUnitData GetUnitData() const { return UnitData; }
	FUnitData GetOldUnitData() const { return OldUnitData; }
	UUnitGroupWrapper* GetOwnerUnitGroup() const { return OwnerUnitGroup; }

protected:
	void Received_UnitUpdate(bool bSuccess, UQuorvaneUnitResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler);

	UPROPERTY()
	TObjectPtr<UUnitGroupWrapper> OwnerUnitGroup = nullptr;

	UPROPERTY()
	FUnitData UnitData;

	UPROPERTY()
	FUnitData OldUnitData;
};
