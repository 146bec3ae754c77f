#pragma once

#include "CoreMinimal.h"
#include "QuorvaneAPI/DataModels/QuorvaneProjectRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitGroupRecords.h"
#include "QuorvaneCommon/ProjectData/Wrappers/BaseWrapper.h"
#include "ProjectWrapper.generated.h"

class UCompanyWrapper;
class UConfiguratorWrapper;
class UQuorvaneErrorHandler;
class UProjectWrapper;
class UQuorvaneProjectDataResultHandler;
class UUnitGroupWrapper;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnProjectWrapperUpdate, UProjectWrapper*, UnitWrapper);

/**
 * Manages the project data in a unified way, allowing updates and notifications so that panels and actors can be
 * updated. All project information is managed through sub-wrappers: the unit-group wrapper for a unit group and its
 * units, the configurator wrapper for the configurators. Other classes need a unit-group target to know which
 * information to use.
 */
UCLASS(Transient, NotBlueprintable)
class QUORVANESDK_API UProjectWrapper : public UBaseWrapper
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable, Category = "ProjectWrapper")
	FOnProjectWrapperUpdate OnProjectWrapperUpdate;

	virtual void UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject) override;
	/** True when the latest unit-group list differs from the previous one in length or in any entry. */
	virtual bool HasDiffWithOldOne() override;

	/** Ignored when a wrapper already in the collection holds an equal record. */
	void AddUnitGroup(UUnitGroupWrapper* UnitGroupWrapper);
	void SetProjectData(const FProject& InProject) { Project = InProject; }
	FProject GetProjectData() const { return Project; }

	/** A null wrapper leaves the target unchanged. */
	void SetUnitGroupTarget(UUnitGroupWrapper* UnitGroupWrapper);
	/** The first wrapper whose keycode matches, ignoring case; without a match the target stays. */
	void SetUnitGroupTarget(const FString& Keycode);
	UUnitGroupWrapper* GetUnitGroupTarget() const { return UnitGroupTarget; }
	bool HasUnitGroupTarget() const { return UnitGroupTarget != nullptr; }
	/** The target's display name, NAME_None without a target. */
	FName GetSelectedUnitGroupName() const;

	TArray<UUnitGroupWrapper*> GetUnitGroupWrapperCollection() const;
	/** The current record of every unit-group wrapper, in collection order. */
	TArray<FUnitGroupData> GetUnitGroupListData() const;
	TArray<UConfiguratorWrapper*> GetConfigurators() const;
	/** The configurator wrapper of the first unit group whose configurator list names Name. */
	UConfiguratorWrapper* GetConfiguratorByName(const FName& Name) const;
	/** The company wrapper of the first unit group. */
	UCompanyWrapper* GetCompanyWrapper() const;

	TArray<FUnitGroupData> GetUnitGroupCollection() const { return UnitGroupCollection; }
	TArray<FUnitGroupData> GetOldUnitGroupCollection() const { return OldUnitGroupCollection; }

protected:
	void Received_ProjectDataUpdate(bool bSuccess, UQuorvaneProjectDataResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, FProject& ProjectRequested);

	UPROPERTY()
	TArray<FUnitGroupData> OldUnitGroupCollection;

	UPROPERTY()
	TArray<FUnitGroupData> UnitGroupCollection;

	UPROPERTY()
	FProject Project;

	UPROPERTY()
	TObjectPtr<UUnitGroupWrapper> UnitGroupTarget = nullptr;

	UPROPERTY()
	TArray<TObjectPtr<UUnitGroupWrapper>> UnitGroupWrapperCollection;
};
