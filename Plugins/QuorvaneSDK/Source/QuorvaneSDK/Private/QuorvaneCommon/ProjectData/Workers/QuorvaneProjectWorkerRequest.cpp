/*
 * Loads a project's unit groups, units and configurators into its wrappers through counted
 * requests. StartWorker picks the first requests for a type; each Process method binds a Result
 * method, raises StartedProcesses and sends. The Result methods store the reply, may send
 * follow-up requests, and end in ReduceProcess. Once FinishedProcesses catches up with
 * StartedProcesses, CompletedProcesses tells its listener, then either unroots the object or sets
 * a timer that repeats the same work. Follow-ups must be counted before the reply that caused them
 * is finished, or the batch would look complete too soon.
 */
#include "QuorvaneCommon/ProjectData/Workers/QuorvaneProjectWorkerRequest.h"

#include "Engine/World.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorBuilders.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorHandler.h"
#include "QuorvaneAPI/Configurator/QuorvaneConfiguratorRequests.h"
#include "QuorvaneAPI/QuorvaneFilterPetitions.h"
#include "QuorvaneAPI/QuorvaneRequestBuilders.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneResultHandlers.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ConfiguratorWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/ProjectWrapper.h"
#include "QuorvaneCommon/ProjectData/Wrappers/UnitGroupWrapper.h"
#include "TimerManager.h"

namespace
{
	// Seconds between the end of one round and the start of the next, as passed to SetTimer.
	constexpr float WorkerRefreshRate = 3.0f;

	// The order matters: the handler is tested for null before IsValidData is called on it.
	bool IsValidConfiguratorReply(bool bSuccess, const UQuorvaneConfiguratorHandler* ResultHandler)
	{
		return bSuccess && ResultHandler && ResultHandler->IsValidData();
	}
}

// Rooting keeps the garbage collector from taking the worker while its requests are out, even if
// no one else holds it. The class default object is skipped because it does no work;
// RemoveFromRoot in CompletedProcesses is the counterpart.
UQuorvaneProjectWorkerRequest::UQuorvaneProjectWorkerRequest()
{
	if (!HasAnyFlags(RF_ClassDefaultObject))
	{
		AddToRoot();
	}
}

void UQuorvaneProjectWorkerRequest::StartWorker(UProjectWrapper* Project, EProjectWorkerRequestType Type)
{
	// Both values are kept before the null check because the timer replays them through
	// TriggerBackgroundProcess, and the reply handlers read them long after this call has
	// returned.
	WorkerProjectPtr = Project;
	WorkerRequestType = Type;
	if (!Project)
	{
		return;
	}
	UUnitGroupWrapper* Target = Project->GetUnitGroupTarget();
	switch (Type)
	{
	// Only the project data is asked for here. ResultProjectData sees the same type and sends the
	// configurator and unit requests for each group once the groups are known.
	case EProjectWorkerRequestType::EPWRT_All:
		ProcessProjectData();
		break;
	case EProjectWorkerRequestType::EPWRT_UnitGroup:
		if (Target)
		{
			ProcessUnitGroup(Target);
		}
		break;
	case EProjectWorkerRequestType::EPWRT_AllUnitGroup:
		for (UUnitGroupWrapper* UnitGroup : Project->GetUnitGroupWrapperCollection())
		{
			// An empty keycode list is passed, so no particular units are named. Null entries of
			// the collection are turned away inside ProcessUnits.
			ProcessUnits(UnitGroup, {});
		}
		break;
	case EProjectWorkerRequestType::EPWRT_Unit:
		if (Target)
		{
			ProcessUnits(Target, {});
		}
		break;
	case EProjectWorkerRequestType::EPWRT_AllUnits:
	case EProjectWorkerRequestType::EPWRT_AllConfigurator:
		for (UUnitGroupWrapper* UnitGroup : Project->GetUnitGroupWrapperCollection())
		{
			ProcessConfiguratorUG(UnitGroup);
		}
		break;
	case EProjectWorkerRequestType::EPWRT_Configurators:
		if (Target && !Target->GetUnitGroupData().keycode.IsEmpty())
		{
			ProcessConfiguratorUG(Target);
		}
		break;
	case EProjectWorkerRequestType::EPWRT_ConfiguratorUnit:
		if (Target && Target->GetConfiguratorWrapper())
		{
			// A local copy is enough for the pointer passed on, since ProcessConfiguratorUnit
			// copies the record again into the reply binding before it returns.
			const FQuorvaneConfiguratorUnitGroup Configurator = Target->GetConfiguratorWrapper()->GetConfiguratorUnitGroupTarget();
			ProcessConfiguratorUnit(&Configurator);
		}
		break;
	}
}

// Each request is counted before it is activated: a send refused for a missing credential completes inside
// Activate, and its reply must find the count already raised.

void UQuorvaneProjectWorkerRequest::ProcessProjectData()
{
	if (!WorkerProjectPtr)
	{
		return;
	}
	URequestProjectData* Request = URequestProjectData::CallRequestProjectsDataByProject(WorkerProjectPtr->GetProjectData());
	if (!Request)
	{
		return;
	}
	Request->OnResultNative.BindUObject(this, &UQuorvaneProjectWorkerRequest::ResultProjectData);
	AddProcess();
	Request->Activate();
}

void UQuorvaneProjectWorkerRequest::ProcessUnitGroup(UUnitGroupWrapper* UnitGroup)
{
	if (!UnitGroup)
	{
		return;
	}
	URequestUnitGroup* Request = URequestUnitGroup::CallRequestUnitGroup(UQuorvaneRequestUnitGroup::UnitGroupUniqueBuilder(UnitGroup->GetUnitGroupData().keycode, {}));
	if (!Request)
	{
		return;
	}
	// The group travels as a weak pointer because the request does not keep it alive. If it is
	// collected before the reply, Get returns null and the handler only counts the reply as
	// finished.
	Request->OnResultNative.BindUObject(this, &UQuorvaneProjectWorkerRequest::ResultUnitGroup, TWeakObjectPtr<UUnitGroupWrapper>(UnitGroup));
	AddProcess();
	Request->Activate();
}

void UQuorvaneProjectWorkerRequest::ProcessUnits(UUnitGroupWrapper* UnitGroup, const TArray<FName>& Keycodes)
{
	if (!UnitGroup)
	{
		return;
	}
	UFilterKeycodeList* KeycodeFilter = UFilterKeycodeList::ConstructFilterKeycodeFList(Keycodes, TEXT("keycodes"));
	URequestUnit* Request = URequestUnit::CallRequestUnit(UQuorvaneRequestUnit::UnitListBuilder(KeycodeFilter, {}, UnitGroup->GetUnitGroupData().keycode));
	if (!Request)
	{
		return;
	}
	Request->OnResultNative.BindUObject(this, &UQuorvaneProjectWorkerRequest::ResultUnits, TWeakObjectPtr<UUnitGroupWrapper>(UnitGroup));
	AddProcess();
	Request->Activate();
}

void UQuorvaneProjectWorkerRequest::ProcessConfiguratorUG(UUnitGroupWrapper* UnitGroup)
{
	if (!UnitGroup)
	{
		return;
	}
	UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder::ConfiguratorListFromUnitGroup(UnitGroup->GetUnitGroupData().keycode, true));
	if (!Request)
	{
		return;
	}
	Request->OnResultNative.BindUObject(this, &UQuorvaneProjectWorkerRequest::ResultConfigtorUG, TWeakObjectPtr<UUnitGroupWrapper>(UnitGroup));
	AddProcess();
	Request->Activate();
}

// Asks for one configurator's rooms as seen from one unit. A configurator without homes is
// skipped, as there is no unit to ask from.
void UQuorvaneProjectWorkerRequest::ProcessConfiguratorUnit(const FQuorvaneConfiguratorUnitGroup* Configurator)
{
	if (!Configurator || Configurator->homes.Num() == 0)
	{
		return;
	}
	FUnitData Unit = Configurator->GetValidUnitData();
	UUnitGroupWrapper* Target = WorkerProjectPtr ? WorkerProjectPtr->GetUnitGroupTarget() : nullptr;
	if (const UConfiguratorWrapper* TargetConfigurator = Target ? Target->GetConfiguratorWrapper() : nullptr)
	{
		// The unit chosen on the target group's configurator wins over the default one, but only
		// if this configurator accepts it. With U7 chosen, a configurator that accepts U7 is asked
		// for U7, and one that does not is asked for its own GetValidUnitData result.
		if (TargetConfigurator->HasUnitTarget() && Configurator->IsValidUnitForConfigurator(TargetConfigurator->GetConfiguratorUnitTarget()))
		{
			Unit = TargetConfigurator->GetConfiguratorUnitTarget();
		}
	}
	UQuorvaneConfiguratorRequest* Request = UQuorvaneConfiguratorRequest::CallRequestConfigurator(UQuorvaneRequestConfiguratorBuilder::ConfiguratorFromUnit(Unit.keycode, Configurator->keycode));
	if (!Request)
	{
		return;
	}
	// The record is bound by value: the pointer may lead into a list that a later reply replaces,
	// or to a local of StartWorker.
	Request->OnResultNative.BindUObject(this, &UQuorvaneProjectWorkerRequest::ResultConfigurator, *Configurator);
	AddProcess();
	Request->Activate();
}

void UQuorvaneProjectWorkerRequest::ResultProjectData(bool bSuccess, UQuorvaneProjectDataResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, FProject& ProjectRequested)
{
	if (bSuccess && ResultHandler && WorkerProjectPtr)
	{
		// The collection is read anew for each entry, so a group listed twice in one reply finds
		// the wrapper added for its first entry and is not added again.
		for (const FProjectData& Entry : ResultHandler->GetRawData().data)
		{
			// A unit group the project already has keeps its one wrapper, even when its homes changed.
			const bool bKnown = WorkerProjectPtr->GetUnitGroupWrapperCollection().ContainsByPredicate([&Entry](const UUnitGroupWrapper* Wrapper)
			{
				return Wrapper && Wrapper->GetUnitGroupData().keycode.Equals(Entry.homeGroup.keycode, ESearchCase::IgnoreCase);
			});
			if (!bKnown)
			{
				// No request manager is given, so this wrapper's own AddProcess and RemoveProcess
				// do nothing; the requests made here are counted by the worker instead.
				WorkerProjectPtr->AddUnitGroup(UUnitGroupWrapper::CreateUnitGroupWrapper(Entry.homeGroup, nullptr));
			}
		}
		// Follow-ups go out before ReduceProcess below. With two groups and replies that come
		// later, the counts go from 0 of 1 to 0 of 5, then to 1 of 5; reducing first would give 1
		// of 1 and report completion with four requests still to send.
		if (WorkerRequestType == EProjectWorkerRequestType::EPWRT_All)
		{
			for (UUnitGroupWrapper* UnitGroup : WorkerProjectPtr->GetUnitGroupWrapperCollection())
			{
				if (UnitGroup)
				{
					ProcessConfiguratorUG(UnitGroup);
					ProcessUnits(UnitGroup, {});
				}
			}
		}
	}
	ReduceProcess();
}

void UQuorvaneProjectWorkerRequest::ResultUnitGroup(bool bSuccess, UQuorvaneUnitGroupResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, TWeakObjectPtr<UUnitGroupWrapper> UnitGroup)
{
	UUnitGroupWrapper* Wrapper = UnitGroup.Get();
	// Only the first record is used. A failed or empty reply, or a collected wrapper, sends no
	// units request, but the reply is still counted as finished below.
	if (bSuccess && ResultHandler && Wrapper && ResultHandler->GetRawData().data.Num() > 0)
	{
		Wrapper->UpdateUnitGroupData(ResultHandler->GetRawData().data[0]);
		ProcessUnits(Wrapper, {});
	}
	ReduceProcess();
}

void UQuorvaneProjectWorkerRequest::ResultUnits(bool bSuccess, UQuorvaneUnitResultHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, TWeakObjectPtr<UUnitGroupWrapper> UnitGroup)
{
	UUnitGroupWrapper* Wrapper = UnitGroup.Get();
	if (bSuccess && ResultHandler && Wrapper)
	{
		TArray<FUnitData> Units = ResultHandler->GetUnitDataArray();
		// An empty list leaves the present unit wrappers alone, because passing it on would remove
		// them all.
		if (Units.Num() > 0)
		{
			Wrapper->UpdateUnitWrappersByDataList(MoveTemp(Units));
		}
	}
	ReduceProcess();
}

void UQuorvaneProjectWorkerRequest::ResultConfigtorUG(bool bSuccess, UQuorvaneConfiguratorHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, TWeakObjectPtr<UUnitGroupWrapper> UnitGroup)
{
	UUnitGroupWrapper* Wrapper = UnitGroup.Get();
	UConfiguratorWrapper* Configurator = Wrapper ? Wrapper->GetConfiguratorWrapper() : nullptr;
	if (IsValidConfiguratorReply(bSuccess, ResultHandler) && Configurator)
	{
		// The wrapper ignores an empty list, and the loop below reads the wrapper's collection
		// rather than the reply.
		Configurator->UpdateConfigtorUnitGroupCollection(ResultHandler->GetRawDataUnitGroup().data);
		for (const FQuorvaneConfiguratorUnitGroup& Entry : Configurator->GetConfigtorUnitGroupCollection())
		{
			ProcessConfiguratorUnit(&Entry);
		}
	}
	ReduceProcess();
}

void UQuorvaneProjectWorkerRequest::ResultConfigurator(bool bSuccess, UQuorvaneConfiguratorHandler* ResultHandler, UQuorvaneErrorHandler* ErrorHandler, FQuorvaneConfiguratorUnitGroup Configurator)
{
	if (IsValidConfiguratorReply(bSuccess, ResultHandler) && WorkerProjectPtr)
	{
		// The wrapper is found by the configurator's name, while the rooms are filed under its
		// keycode. If no group knows the name any more, the rooms are dropped.
		if (UConfiguratorWrapper* Wrapper = WorkerProjectPtr->GetConfiguratorByName(FName(*Configurator.name)))
		{
			Wrapper->StoreConfiguratorRooms(Configurator, ResultHandler->GetRawData().data);
		}
	}
	ReduceProcess();
}

void UQuorvaneProjectWorkerRequest::AddProcess()
{
	++StartedProcesses;
	OnWorkerProgress.ExecuteIfBound(FinishedProcesses, StartedProcesses);
}

// Ends one counted request, whether it succeeded or failed. Nothing here resets the two counters,
// so they grow across rounds: after 5 of 5, the next round's first request makes it 5 of 6 and
// completion waits until they are equal again.
void UQuorvaneProjectWorkerRequest::ReduceProcess()
{
	++FinishedProcesses;
	OnWorkerProgress.ExecuteIfBound(FinishedProcesses, StartedProcesses);
	if (FinishedProcesses == StartedProcesses)
	{
		CompletedProcesses();
	}
}

void UQuorvaneProjectWorkerRequest::CompletedProcesses()
{
	OnWorkerCompleted.ExecuteIfBound(this);
	// Read after the listener has run, so a value the listener sets still takes effect. Once
	// unrooted, the worker can be collected as soon as nothing else refers to it, hence the return
	// without a timer.
	if (bAutoDestroy)
	{
		RemoveFromRoot();
		return;
	}
	if (UWorld* World = GetWorld())
	{
		// The timer loops, and the negative first delay makes the first tick wait the full rate as
		// well. Setting it again with the same handle replaces the running timer, so repeated
		// rounds do not stack up timers.
		World->GetTimerManager().SetTimer(WorkerTimerHandle, this, &UQuorvaneProjectWorkerRequest::TriggerBackgroundProcess, WorkerRefreshRate, true, -1.f);
	}
}

void UQuorvaneProjectWorkerRequest::TriggerBackgroundProcess()
{
	// A tick that falls into a running round is skipped rather than queued; the looping timer will
	// try again.
	if (IsProcessingWorker())
	{
		return;
	}
	StartWorker(WorkerProjectPtr, WorkerRequestType);
}

void UQuorvaneProjectWorkerRequest::StopBackGroundProcess()
{
	UWorld* World = GetWorld();
	if (IsValid(World) && World->GetTimerManager().TimerExists(WorkerTimerHandle))
	{
		World->GetTimerManager().ClearTimer(WorkerTimerHandle);
	}
	// The handle is dropped even when the world has already gone. Only the timer is stopped here:
	// requests already sent still deliver their replies.
	WorkerTimerHandle.Invalidate();
}
