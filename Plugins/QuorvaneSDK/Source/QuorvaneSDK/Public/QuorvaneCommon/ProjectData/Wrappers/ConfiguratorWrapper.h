#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneCommon/ProjectData/Wrappers/BaseWrapper.h"
#include "ConfiguratorWrapper.generated.h"

class UConfiguratorWrapper;
class UQuorvaneConfiguratorHandler;
class UQuorvaneErrorHandler;
class UUnitGroupWrapper;
struct FUnitGroupData;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnConfiguratorWrapperUpdate, UConfiguratorWrapper*, UnitWrapper);

/**
 * Manages the information of the unit groups' configurators; it is contained within a unit-group wrapper, on which
 * it depends to make updates.
 */
UCLASS(Transient, NotBlueprintable)
class QUORVANESDK_API UConfiguratorWrapper : public UBaseWrapper
{
	GENERATED_BODY()

	friend class UQuorvaneProjectWorkerRequest;

public:
	UPROPERTY(BlueprintAssignable, Category = "UnitWrapper")
	FOnConfiguratorWrapperUpdate OnConfiguratorWrapperUpdate;

	static UConfiguratorWrapper* CreateConfiguratorWrapper(UUnitGroupWrapper* OwnerWrapper);

	/** Requests the owner's configurator list; each listed configurator is then fetched for a unit valid for it. */
	virtual void UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject) override;
	virtual bool HasDiffWithOldOne() override { return false; }

	/** One configurator-list request per unit group; the last reply to arrive decides the list. */
	void RequestConfiguratorByUnitGroupList(const TArray<FUnitGroupData>& UnitGroups);

	TArray<FQuorvaneConfiguratorUnitGroup> GetConfigtorUnitGroupCollection() const { return ConfigtorUnitGroupCollection; }
	/** Each fetched configurator's tree, keyed by the configurator's keycode. */
	TMap<FName, FQuorvaneConfigUnit> GetConfigtorUnitCollection() const { return ConfigtorUnitCollection; }
	/**
	 * The tree of the configurator that GetConfigtorUnitGroupByName finds for Name (the first of the list with that name,
	 * ignoring case); false when there is none or its tree has not arrived.
	 */
	bool GetConfigtorUnitByName(const FString& Name, FQuorvaneConfigUnit& OutUnit) const;
	bool GetConfigtorUnitGroupByName(const FString& Name, FQuorvaneConfiguratorUnitGroup& OutConfigurator) const;
	bool SetConfiguratorUnitGroupTargetByName(const FString& Name);
	FQuorvaneConfiguratorUnitGroup GetConfiguratorUnitGroupTarget() const { return ConfiguratorUnitGroupTarget; }
	bool HasConfigurationName(const FName& Name) const;

	FUnitData GetConfiguratorUnitTarget() const { return ConfiguratorUnitTarget; }
	void SetUnitConfiguratorTarget(const FUnitData& Unit) { ConfiguratorUnitTarget = Unit; }
	/** The target becomes a unit record holding only Keycode. */
	void SetUnitConfiguratorTargetByKeycode(const FString& Keycode);
	bool HasUnitTarget() const { return !ConfiguratorUnitTarget.keycode.IsEmpty(); }
	void ClearUnitTarget() { ConfiguratorUnitTarget = FUnitData(); }

	void SetUnitGroupTargetKeycode(const FName& Keycode) { UnitGroupTargetKeycode = Keycode; }
	UUnitGroupWrapper* GetOwnerUnitGroup() const { return OwnerUnitGroup; }

	/** Replaces the list and announces it; an empty list changes nothing. A name the list repeats is reported. */
	void UpdateConfigtorUnitGroupCollection(const TArray<FQuorvaneConfiguratorUnitGroup>& Configurators);
	/** Announces a configurator unit with rooms; stores nothing, since the unit carries no configurator name. */
	void UpdateConfigtorUnitCollection(FQuorvaneConfigUnit Unit);
	void UpdateConfiguratorWithRequest() {}

protected:
	/**
	 * Stores one configurator's rooms under its keycode, so that configurators sharing a name keep their own trees; an
	 * entry of that keycode is replaced.
	 */
	void StoreConfiguratorRooms(const FQuorvaneConfiguratorUnitGroup& Configurator, const TArray<FQuorvaneConfigRoom>& Rooms);
	/** Takes a list reply, reporting the names it gives to more than one configurator. */
	void SetConfiguratorList(TArray<FQuorvaneConfiguratorUnitGroup> Configurators);
	void Received_ConfiguratorListUpdate(bool bSuccess, UQuorvaneConfiguratorHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler);
	void Received_ConfiguratorUnit(bool bSuccess, UQuorvaneConfiguratorHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, FQuorvaneConfiguratorUnitGroup Configurator);

	/** Sends the list request for a unit group and counts it. */
	bool SendConfiguratorListRequest(const FString& UnitGroupKeycode);

	FQuorvaneConfiguratorUnitGroup ConfiguratorUnitGroupTarget;
	FUnitData ConfiguratorUnitTarget;

	UPROPERTY()
	TArray<FQuorvaneConfiguratorUnitGroup> ConfigtorUnitGroupCollection;

	UPROPERTY()
	TMap<FName, FQuorvaneConfigUnit> ConfigtorUnitCollection;

	UPROPERTY()
	FName UnitGroupTargetKeycode = NAME_None;

	UPROPERTY()
	TObjectPtr<UUnitGroupWrapper> OwnerUnitGroup = nullptr;
};
