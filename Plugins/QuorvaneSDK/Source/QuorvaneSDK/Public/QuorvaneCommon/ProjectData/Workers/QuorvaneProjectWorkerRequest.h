#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"
#include "QuorvaneAPI/DataModels/QuorvaneProjectRecords.h"
#include "UObject/Object.h"
#include "QuorvaneProjectWorkerRequest.generated.h"

class UProjectWrapper;
class UQuorvaneConfiguratorHandler;
class UQuorvaneErrorHandler;
class UQuorvaneProjectDataResultHandler;
class UQuorvaneProjectWorkerRequest;
class UQuorvaneUnitGroupResultHandler;
class UQuorvaneUnitResultHandler;
class UUnitGroupWrapper;

/** What one pass of a worker requests. */
UENUM(BlueprintType)
enum class EProjectWorkerRequestType : uint8
{
	EPWRT_All,
	EPWRT_UnitGroup,
	EPWRT_AllUnitGroup,
	EPWRT_Unit,
	EPWRT_AllUnits,
	EPWRT_Configurators,
	EPWRT_ConfiguratorUnit,
	EPWRT_AllConfigurator,
};

DECLARE_DELEGATE_TwoParams(FOnWorkerProgress, int32 /*Finished*/, int32 /*Started*/);
DECLARE_DELEGATE_OneParam(FOnWorkerCompleted, UQuorvaneProjectWorkerRequest*);

/**
 * Runs one pass of requests over a project wrapper and counts them itself, outside the project request manager.
 * Rooted from creation; a completed pass releases it, unless it was told to stay and refresh on its own timer.
 */
UCLASS(Transient, NotBlueprintType, NotBlueprintable)
class QUORVANESDK_API UQuorvaneProjectWorkerRequest : public UObject
{
	GENERATED_BODY()

public:
	UQuorvaneProjectWorkerRequest();

	FOnWorkerProgress OnWorkerProgress;
	FOnWorkerCompleted OnWorkerCompleted;
	EProjectWorkerRequestType WorkerRequestType = EProjectWorkerRequestType::EPWRT_All;

	UPROPERTY()
	TObjectPtr<UProjectWrapper> WorkerProjectPtr = nullptr;

	void StartWorker(UProjectWrapper* Project, EProjectWorkerRequestType Type);

	void ProcessProjectData();
	void ProcessUnitGroup(UUnitGroupWrapper* UnitGroup);
	void ProcessUnits(UUnitGroupWrapper* UnitGroup, const TArray<FName>& Keycodes);
	void ProcessConfiguratorUG(UUnitGroupWrapper* UnitGroup);
	void ProcessConfiguratorUnit(const FQuorvaneConfiguratorUnitGroup* Configurator);

	void ResultProjectData(bool bSuccess, UQuorvaneProjectDataResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, FProject& ProjectRequested);
	void ResultUnitGroup(bool bSuccess, UQuorvaneUnitGroupResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, TWeakObjectPtr<UUnitGroupWrapper> UnitGroup);
	void ResultUnits(bool bSuccess, UQuorvaneUnitResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, TWeakObjectPtr<UUnitGroupWrapper> UnitGroup);
	void ResultConfigtorUG(bool bSuccess, UQuorvaneConfiguratorHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, TWeakObjectPtr<UUnitGroupWrapper> UnitGroup);
	void ResultConfigurator(bool bSuccess, UQuorvaneConfiguratorHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, FQuorvaneConfiguratorUnitGroup Configurator);

	void AddProcess();
	void ReduceProcess();
	void CompletedProcesses();
	/** The worker timer's callback: starts a new pass of the last type once the previous one has completed. */
	void TriggerBackgroundProcess();
	void StopBackGroundProcess();
	/** True while a pass has requests whose replies have not been handled. */
	bool IsProcessingWorker() const { return StartedProcesses != FinishedProcesses; }
	void SetDisableAutoDestroy() { bAutoDestroy = false; }

	int32 GetStartedProcesses() const { return StartedProcesses; }
	int32 GetFinishedProcesses() const { return FinishedProcesses; }
	bool IsWorkerTimerSet() const { return WorkerTimerHandle.IsValid(); }

private:
	int32 StartedProcesses = 0;
	int32 FinishedProcesses = 0;
	bool bAutoDestroy = true;
	FTimerHandle WorkerTimerHandle;
};
