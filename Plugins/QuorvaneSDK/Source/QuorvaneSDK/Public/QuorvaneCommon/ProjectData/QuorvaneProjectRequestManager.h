/*
 * Holds one project's data behind a project wrapper, tracks the requests running for it and tells
 * listeners about state, progress and new data. The API key in the SDK settings gives the project
 * its start, and the selection of a unit group steers the narrower requests. Wrapper classes are
 * friends, so they can reach the private process counting that lies behind the progress reports.
 * Progress normally belongs to live wrappers; what a dying wrapper leaves behind is queued and
 * announced from a ticker instead.
 */
#pragma once

#include "CoreMinimal.h"
#include "Containers/Ticker.h"
#include "UObject/Object.h"
#include "QuorvaneAPI/DataModels/QuorvaneCompanyRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitGroupRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"
#include "QuorvaneProjectRequestManager.generated.h"

/* Forward declarations suffice because the header only stores and returns pointers; code that
   calls into the object from GetProjectWrapper must include the wrapper's own header. */
class UProjectWrapper;
class UBaseWrapper;
class UQuorvaneProjectWorkerRequest;

UENUM(BlueprintType)
enum class EProjectManagerState : uint8
{
	EPMS_UnInit UMETA(DisplayName = "UnInit"),
	EPMS_OnRequest UMETA(DisplayName = "OnRequest"),
	EPMS_Ready UMETA(DisplayName = "Ready"),
};

UENUM(BlueprintType)
enum class EProjectUpdateRequestType : uint8
{
	ERU_Dynamic UMETA(DisplayName = "Update On Select"),
	ERU_Cached UMETA(DisplayName = "Cached"),
};

UENUM(BlueprintType)
enum class EUpdateRequestDataType : uint8
{
	EURP_CachedAllData UMETA(DisplayName = "CachedAllData"),
	EURP_ProjectData UMETA(DisplayName = "Project Data"),
	EURP_UnitGroup UMETA(DisplayName = "UnitGroup"),
	EURP_Unit UMETA(DisplayName = "Unit"),
	EURP_Configurator UMETA(DisplayName = "Configurator"),
	EURP_CompletedWorkers UMETA(DisplayName = "Complete Workers"),
};

/* Accompanies the data kind in both update delegates. CallUpdateRequestDelegate takes no such
   argument, so the manager itself has to supply the value. */
UENUM(BlueprintType)
enum class EUpdateRequestType : uint8
{
	EURT_Once UMETA(DisplayName = "Once"),
	EURT_Background UMETA(DisplayName = "Background"),
};

/* Dynamic delegates bind reflected functions by name, which is what lets Blueprints listen, at a
   higher cost per call than native ones. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnProjectManagerStateChanged, EProjectManagerState, NewState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnUpdateDataProgress, int32, CurrentProcess, int32, TotalProcess);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnManagerDataUpdated, EUpdateRequestDataType, DataType, EUpdateRequestType, UpdateRequestType);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnClearData);
/* Single-cast, unlike the delegates above: it is handed over as an argument and holds one
   callback. */
DECLARE_DYNAMIC_DELEGATE(FOnReadyDelegate);
/* Native counterparts with the same parameters as their dynamic versions, so C++ listeners can
   bind lambdas or plain members that are not UFUNCTIONs. */
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnUpdateRequestNative, EUpdateRequestDataType, EUpdateRequestType);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnStateChangeNative, EProjectManagerState);

/** Class to handle all the request of the project and all the data for cached it or refresh data */
UCLASS(BlueprintType, NotBlueprintable)
class QUORVANESDK_API UQuorvaneProjectRequestManager : public UObject
{
	GENERATED_BODY()

	friend class UBaseWrapper;
	/* Friendship opens AddProcess, RemoveProcess, HandBackProcesses and BackgroundWrappers to the
	   wrappers while they stay hidden from other callers. */
	friend class UProjectWrapper;
	friend class UUnitGroupWrapper;
	friend class UUnitWrapper;

public:
	UQuorvaneProjectRequestManager();

	UPROPERTY(BlueprintAssignable)
	FOnProjectManagerStateChanged OnProjectManagerStateChanged;

	UPROPERTY(BlueprintAssignable)
	FOnUpdateDataProgress OnUpdateDataProgress;

	UPROPERTY(BlueprintAssignable)
	FOnManagerDataUpdated OnManagerDataUpdated;

	UPROPERTY(BlueprintAssignable)
	FOnClearData OnClearData;

	/* Read-only for Blueprints, which change it through SetUpdateRequestType. */
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "QuorvaneProjectManager")
	EProjectUpdateRequestType UpdateRequestType = EProjectUpdateRequestType::ERU_Cached;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	bool CheckProjectManagerStateOrWait(const FOnReadyDelegate& OnReady);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	void ClearAllBackgroundProcess();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	void ClearData();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	bool CreateRecursiveRequestOfType() { return false; }

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	bool GetCompanyData(FCompanyData& CompanyData);

	UFUNCTION(BlueprintPure, Category = "QuorvaneProjectManager")
	EProjectManagerState GetStateProcess() const { return StateProcess; }

	/* Returns a record by value without a found flag, whereas GetUnitGroupDataByKeycode reports
	   success separately from its output. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	FUnitData GetUnitDataByKeyCode(FString InKeyCode);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	bool GetUnitGroupDataByKeycode(FString InUnitGroupKeycode, FUnitGroupData& OutUnitGroupData);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	bool GetUnitGroupDataTarget(FUnitGroupData& UnitGroupData);

	UFUNCTION(BlueprintPure, Category = "QuorvaneProjectManager")
	bool IsUnitGroupSelected(FName& OutSelectedUnitGroup) const;

	UFUNCTION(BlueprintPure, Category = "QuorvaneProjectManager", meta = (ToolTip = "Check if the current Project Wrapper has a valid Apikey settle. The check is just if the value is empty"))
	bool IsValidProjectApikey() const;

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager|Requests")
	void RequestAllProjectInformation();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager|Requests", meta = (ToolTip = "Select a unit group first"))
	void RequestConfiguratorFromUnitGroupSelected();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager|Requests", meta = (ToolTip = "Select a unit group first"))
	void RequestConfiguratorUnit();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager|Requests", meta = (ToolTip = "Select a unit group first"))
	void RequestUnitsFromUnitGroupSelected();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	void SetConfiguratorUnitTarget(const FUnitData& InUnit);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	void SetConfiguratorUnitTargetByKeycode(FString InUnitKeycode);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	void SetSelectedUnitGroup(const FName& InUnitGroupKeycode);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	void SetSelectedUnits(const TArray<FName>& InUnitsSelection);

	/* Only stores the mode: no request starts and no delegate fires here. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneProjectManager")
	void SetUpdateRequestType(EProjectUpdateRequestType NewUpdateType) { UpdateRequestType = NewUpdateType; }

	/* May be null, as the pointer starts out empty. The manager's own reference keeps the wrapper
	   alive, not the raw pointer returned here. */
	UProjectWrapper* GetProjectWrapper() const { return ProjectWrapper; }
	/* Returned by reference so that listeners bind to the manager's own delegate; a copy would
	   miss later broadcasts. */
	FOnStateChangeNative& GetOnStateChange() { return OnStateChangeNative; }
	FOnUpdateRequestNative& GetOnUpdateRequest() { return OnUpdateRequestNative; }

	/** Announces new data of a kind to Blueprint listeners first, then native ones. */
	void CallUpdateRequestDelegate(EUpdateRequestDataType DataType);

	/** Fills the project from the API key of the SDK settings; false (and an error notification) without one. */
	bool CreateProjectFromSettings();

protected:
	void SetStateProcess(EProjectManagerState NewState);

	/* UPROPERTY makes the reference visible to the garbage collector, which could otherwise
	   destroy the wrapper while the manager still uses it. */
	UPROPERTY()
	TObjectPtr<UProjectWrapper> ProjectWrapper = nullptr;

private:
	/* Requests are counted per cascade object in ProcessCounts: a pair of (2, 5) means that two of
	   that object's five requests are done. */
	void AddProcess(UObject* CascadeObject);
	void RemoveProcess(UObject* CascadeObject);
	/**
	 * Takes back the processes of a wrapper that is being destroyed: counted at once, announced on the next tick,
	 * since listeners may not run inside the garbage collector.
	 */
	void HandBackProcesses(UObject* CascadeObject, int32 Count);
	/* Has the signature of a core ticker callback, where returning true keeps it being called and
	   false ends it. It serves the queue in HandedBackProgress, whose order must be kept so that
	   progress is reported as it happened. */
	bool AnnounceHandedBackProcesses(float DeltaTime);

	/* Strong references, so a worker in this list is not collected while it is listed. */
	UPROPERTY()
	TArray<TObjectPtr<UQuorvaneProjectWorkerRequest>> ProjectsWorkersRecursive;

	UPROPERTY()
	TArray<TObjectPtr<UQuorvaneProjectWorkerRequest>> ProjectsWorkers;

	/* Reachable from outside only through the getters, since native delegates cannot be exposed to
	   Blueprints. */
	FOnUpdateRequestNative OnUpdateRequestNative;
	FOnStateChangeNative OnStateChangeNative;
	EProjectManagerState StateProcess = EProjectManagerState::EPMS_UnInit;

	/** Requests per cascade object: (done, total). */
	TMap<TObjectPtr<UObject>, TPair<int32, int32>> ProcessCounts;

	/** Wrappers refreshing in the background; held weakly, the wrappers add and remove themselves. */
	TSet<TWeakObjectPtr<UBaseWrapper>> BackgroundWrappers;

	/** Progress of handed-back processes, (done, total) in the order they were taken back, waiting for the next tick. */
	TArray<TPair<int32, int32>> HandedBackProgress;
	/** A hand-back finished the last counted process; a request started since then takes the announcement over. */
	bool bHandBackEndedRequests = false;
	/* The core ticker is not owned by this object, so this handle is what allows the pending
	   callback to be removed. It refers to no callback until one is registered. */
	FTSTicker::FDelegateHandle HandBackTicker;
};
