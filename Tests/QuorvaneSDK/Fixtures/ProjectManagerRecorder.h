/*
 * Turns a project request manager's broadcasts into texts in one list, so tests can check their
 * order, their arguments and how often they came. Attach binds the manager's own events; the unit
 * group and ready handlers are left for a test to bind itself. State and update events arrive
 * through both a Blueprint and a native delegate, so their entries start with "bp" or "native".
 */
#pragma once

#include "CoreMinimal.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "UObject/Object.h"
#include "ProjectManagerRecorder.generated.h"

/** Logs every event of a project request manager, native and Blueprint, with its arguments, in one ordered list. */
UCLASS()
class UProjectManagerRecorder : public UObject
{
	GENERATED_BODY()

public:
	TArray<FString> Events;

	/* Events broadcast before this call are lost, so attach before starting the work to be
	   observed. */
	void Attach(UQuorvaneProjectRequestManager* Manager)
	{
		Manager->OnProjectManagerStateChanged.AddDynamic(this, &UProjectManagerRecorder::OnStateChanged);
		Manager->OnUpdateDataProgress.AddDynamic(this, &UProjectManagerRecorder::OnProgress);
		Manager->OnManagerDataUpdated.AddDynamic(this, &UProjectManagerRecorder::OnDataUpdated);
		Manager->OnClearData.AddDynamic(this, &UProjectManagerRecorder::OnCleared);
		Manager->GetOnStateChange().AddUObject(this, &UProjectManagerRecorder::OnStateChangedNative);
		Manager->GetOnUpdateRequest().AddUObject(this, &UProjectManagerRecorder::OnDataUpdatedNative);
	}

	/* Compares whole entries, so "bp state Ready" does not count "native state Ready". */
	int32 Count(const FString& Event) const
	{
		return Events.FilterByPredicate([&Event](const FString& Entry) { return Entry == Event; }).Num();
	}

	static FString StateName(EProjectManagerState State)
	{
		switch (State)
		{
		case EProjectManagerState::EPMS_UnInit: return TEXT("UnInit");
		case EProjectManagerState::EPMS_OnRequest: return TEXT("OnRequest");
		case EProjectManagerState::EPMS_Ready: return TEXT("Ready");
		}
		/* Reached only for a value outside the named states. */
		return TEXT("?");
	}

	static FString DataName(EUpdateRequestDataType Type)
	{
		/* Indexed by the enum's numeric value without a range check, so the names must stay in the
		   order of EUpdateRequestDataType and a new value needs a name here. */
		static const TCHAR* const Names[] = {TEXT("CachedAllData"), TEXT("ProjectData"), TEXT("UnitGroup"), TEXT("Unit"), TEXT("Configurator"), TEXT("CompletedWorkers")};
		return Names[static_cast<int32>(Type)];
	}

	UFUNCTION()
	void OnStateChanged(EProjectManagerState NewState) { Events.Add(TEXT("bp state ") + StateName(NewState)); }

	/* Step 2 of 5 is logged as "progress 2/5". */
	UFUNCTION()
	void OnProgress(int32 CurrentProcess, int32 TotalProcess) { Events.Add(FString::Printf(TEXT("progress %d/%d"), CurrentProcess, TotalProcess)); }

	UFUNCTION()
	void OnDataUpdated(EUpdateRequestDataType DataType, EUpdateRequestType UpdateRequestType)
	{
		/* Any request type other than EURT_Once reads as Background, for example "bp update Unit
		   Once". */
		Events.Add(TEXT("bp update ") + DataName(DataType) + (UpdateRequestType == EUpdateRequestType::EURT_Once ? TEXT(" Once") : TEXT(" Background")));
	}

	UFUNCTION()
	void OnCleared() { Events.Add(TEXT("bp clear")); }

	/** For a unit-group wrapper's own update event. */
	UFUNCTION()
	void OnUnitGroupUpdated(UUnitGroupWrapper* UnitWrapper) { Events.Add(TEXT("unit group update ") + UnitWrapper->GetUnitGroupData().displayname); }

	/** Bound to the ready callback of CheckProjectManagerStateOrWait. */
	UFUNCTION()
	void OnReady() { Events.Add(TEXT("ready callback")); }

	void OnStateChangedNative(EProjectManagerState NewState) { Events.Add(TEXT("native state ") + StateName(NewState)); }

	void OnDataUpdatedNative(EUpdateRequestDataType DataType, EUpdateRequestType UpdateRequestType)
	{
		Events.Add(TEXT("native update ") + DataName(DataType) + (UpdateRequestType == EUpdateRequestType::EURT_Once ? TEXT(" Once") : TEXT(" Background")));
	}
};
