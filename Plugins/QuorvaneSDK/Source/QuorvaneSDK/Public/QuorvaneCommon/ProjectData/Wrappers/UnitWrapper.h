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

	friend class UUnitGroupWrapper;

public:
	UPROPERTY(BlueprintAssignable, Category = "UnitWrapper")
	FOnUnitWrapperUpdate OnUnitWrapperUpdate;

	/** A ready wrapper holding Data, inside its unit group. */
	static UUnitWrapper* CreateUnitWrapper(const FUnitData& Data, UUnitGroupWrapper* OwnerWrapper);
	static UUnitWrapper* CreateUnitWrapper(FUnitData&& Data, UUnitGroupWrapper* OwnerWrapper);

	virtual void UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject) override;
	virtual bool HasDiffWithOldOne() override;

	/** Takes Data when it has a keycode and differs from the current record; broadcasts the update when taken. */
	void UpdateUnitData(const FUnitData& Data);
	void UpdateUnitData(FUnitData&& Data);
	FUnitData GetUnitData() const { return UnitData; }
	/** The record the current one replaced; an empty record before the first change. */
	FUnitData GetOldUnitData() const { return OldUnitData ? *OldUnitData : FUnitData(); }
	UUnitGroupWrapper* GetOwnerUnitGroup() const { return OwnerUnitGroup; }

protected:
	void Received_UnitUpdate(bool bSuccess, UQuorvaneUnitResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler);
	/** Data has a keycode and differs from the current record (or there is none yet). */
	bool TakesUnitData(const FUnitData& Data) const;
	/** The current record becomes the previous one, Data the current one; the update is announced. */
	void ReplaceUnitData(FUnitData&& Data);

	UPROPERTY()
	TObjectPtr<UUnitGroupWrapper> OwnerUnitGroup = nullptr;

	UPROPERTY()
	FUnitData UnitData;

	/** Allocated at the first change only: most units never change while loaded. */
	TUniquePtr<FUnitData> OldUnitData;
};
