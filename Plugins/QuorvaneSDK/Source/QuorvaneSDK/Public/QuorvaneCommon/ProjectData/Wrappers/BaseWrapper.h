#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "UObject/Object.h"
#include "BaseWrapper.generated.h"

class UQuorvaneProjectRequestManager;

/** How far a refresh reaches: every mode but Specific passes the refresh on to the children. */
UENUM(BlueprintType)
enum class EWrapperProcessRequestMode : uint8
{
	EWPRM_Specific UMETA(DisplayName = "Specific Process"),
	EWPRM_CascadeItself UMETA(DisplayName = "Cascade Itself"),
	EWPRM_CascadeFull UMETA(DisplayName = "Cascade Full"),
};

UENUM(BlueprintType)
enum class EWrapperProcessState : uint8
{
	EWPS_Unitilized UMETA(DisplayName = "Unitilized"),
	EWPS_Processing UMETA(DisplayName = "Processing"),
	EWPS_Ready UMETA(DisplayName = "Ready"),
};

/**
 * A live node of the project data tree: fetches its record through a service request and reports every request
 * it sends to its manager under a cascade key, so the manager can tell when a whole refresh has finished.
 */
UCLASS(Transient)
class QUORVANESDK_API UBaseWrapper : public UObject
{
	GENERATED_BODY()

public:
	/** Null means nothing is counted. */
	UPROPERTY()
	TObjectPtr<UQuorvaneProjectRequestManager> ProjectRequestManager = nullptr;

	/** The key the manager counts this wrapper's requests under; the wrapper itself when unset. */
	UPROPERTY()
	TObjectPtr<UObject> CascadeProcess = nullptr;

	virtual bool HasDiffWithOldOne() { return false; }
	/** The part every override runs first: takes the cascade key and, unless a reply is awaited, the mode. */
	virtual void UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject);
	virtual void BeginDestroy() override;

	void AddProcess();
	void RemoveProcess();
	UObject* GetCascadeProcessObject() { return CascadeProcess ? CascadeProcess.Get() : this; }
	void SetCascadeProcess(UObject* Object) { CascadeProcess = Object; }
	EWrapperProcessState GetProcessState() const { return WrapperState; }
	EWrapperProcessRequestMode GetProcessMode() const { return WrapperProcessMode; }

	/** Refreshes the wrapper and its subtree on a looping timer of the game world. */
	void StartWrapperToBackgroundUpdate(float InRate);
	void StopWrapperToBackgroundUpdate();
	void BackgroundCascade();
	bool IsBackgroundTimerSet() const { return BackgroundTimerHandle.IsValid(); }

protected:
	/** Processing counts one more process and Ready one fewer. */
	void SetProcessState(EWrapperProcessState NewState);

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "BaseWrapper")
	EWrapperProcessState WrapperState = EWrapperProcessState::EWPS_Unitilized;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "BaseWrapper")
	EWrapperProcessRequestMode WrapperProcessMode = EWrapperProcessRequestMode::EWPRM_Specific;

	FTimerHandle BackgroundTimerHandle;

private:
	/** Processes counted with the manager whose replies have not been handled; a destroyed wrapper hands them back. */
	int32 InFlightProcesses = 0;
};
