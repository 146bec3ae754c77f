#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitGroupRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneCommon/ProjectData/Wrappers/BaseWrapper.h"
#include "UnitGroupWrapper.generated.h"

class UCompanyWrapper;
class UConfiguratorWrapper;
class UQuorvaneErrorHandler;
class UQuorvaneUnitGroupResultHandler;
class UQuorvaneUnitResultHandler;
class UUnitGroupWrapper;
class UUnitWrapper;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnUnitGroupWrapperUpdate, UUnitGroupWrapper*, UnitWrapper);

/** Manages the information of a unit group, its assigned units and its configurator. */
UCLASS(Transient, NotBlueprintable)
class QUORVANESDK_API UUnitGroupWrapper : public UBaseWrapper
{
	GENERATED_BODY()

public:
	UUnitGroupWrapper();

	UPROPERTY(BlueprintAssignable, Category = "UnitWrapper")
	FOnUnitGroupWrapperUpdate OnUnitGroupWrapperUpdate;

	/** A new wrapper holding Data; the wrapper, its configurator and its company all report to Manager. */
	static UUnitGroupWrapper* CreateUnitGroupWrapper(const FUnitGroupData& Data, UQuorvaneProjectRequestManager* Manager);

	virtual void UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject) override;
	virtual bool HasDiffWithOldOne() override;

	/** Takes Data when it has a keycode and differs from the current record; broadcasts the update when taken. */
	void UpdateUnitGroupData(const FUnitGroupData& Data);
	void UpdateUnitsWithRequest();
	/** Matches the unit wrappers to a unit list by keycode: updates, drops and appends. */
	void UpdateUnitWrappersByDataList(TArray<FUnitData> Units);
	void UpdateConfigurator();

	/** By reference: callers mostly read the keycode, and the record holds every home of the group. */
	const FUnitGroupData& GetUnitGroupData() const { return UnitGroupData; }
	FUnitGroupData GetOldUnitGroupData() const { return OldUnitGroupData; }
	TArray<FUnitData> GetUnitListData() const;
	TArray<FString> GetUnitsKeyCodes() const;
	TArray<FName> GetUnitSelectionKeycodes() const;
	/** Keeps, in order, the names that are keycodes of the group's units. */
	void SetUnitSelectionByKeycodes(const TArray<FName>& Keycodes);
	TArray<UUnitWrapper*> GetUnitWrappers() const;
	UCompanyWrapper* GetCompanyWrapper() const { return CompanyWrapper; }
	UConfiguratorWrapper* GetConfiguratorWrapper() const { return ConfiguratorWrapper; }

protected:
	void Received_UnitGroupDataUpdate(bool bSuccess, UQuorvaneUnitGroupResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler);
	void Received_UnitsListUpdate(bool bSuccess, UQuorvaneUnitResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler);

	UPROPERTY()
	TArray<TObjectPtr<UUnitWrapper>> UnitWrappers;

	UPROPERTY()
	FUnitGroupData UnitGroupData;

	UPROPERTY()
	FUnitGroupData OldUnitGroupData;

	UPROPERTY()
	TObjectPtr<UCompanyWrapper> CompanyWrapper = nullptr;

	UPROPERTY()
	TObjectPtr<UConfiguratorWrapper> ConfiguratorWrapper = nullptr;

	TArray<FName> UnitSelectionKeycodes;
};
