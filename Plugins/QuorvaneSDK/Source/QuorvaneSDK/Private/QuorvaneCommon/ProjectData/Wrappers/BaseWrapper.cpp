/*
 * Keeps the state the wrappers share: the refresh mode, the cascade object under which their
 * requests are counted, the number of requests in flight, and an optional repeating timer. A
 * derived wrapper calls the base update first, then marks itself Processing before it sends and
 * Ready when the reply has been handled. Each of those steps moves the request manager's count, so
 * they must come in pairs. On destruction, what is still counted is given back to the manager.
 */
#include "QuorvaneCommon/ProjectData/Wrappers/BaseWrapper.h"

#include "Engine/World.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "TimerManager.h"

namespace
{
	/** The game world, unless it is going away with the objects being collected. */
	UWorld* LiveGameWorld()
	{
		UWorld* World = UQuorvaneSDKEngineSubsystem::GetWorldEngine();
		return IsValid(World) ? World : nullptr;
	}
}

void UBaseWrapper::UpdateWrapperDataWithRequest(EWrapperProcessRequestMode Mode, UObject* CascadeObject)
{
	// A null cascade object leaves the earlier one in place, so requests go on being counted under
	// that key.
	if (CascadeObject)
	{
		CascadeProcess = CascadeObject;
	}
	// A refresh asked for while a reply is awaited keeps the mode of the running one.
	if (WrapperState != EWrapperProcessState::EWPS_Processing)
	{
		WrapperProcessMode = Mode;
	}
}

// Counts locally as well as in the manager, so that BeginDestroy knows how many to hand back.
// Without a manager neither count moves.
void UBaseWrapper::AddProcess()
{
	if (ProjectRequestManager)
	{
		++InFlightProcesses;
		ProjectRequestManager->AddProcess(GetCascadeProcessObject());
	}
}

void UBaseWrapper::RemoveProcess()
{
	if (ProjectRequestManager)
	{
		// Clamped so that a surplus removal cannot turn the local count negative.
		InFlightProcesses = FMath::Max(0, InFlightProcesses - 1);
		ProjectRequestManager->RemoveProcess(GetCascadeProcessObject());
	}
}

// Counts on every call, not only on a change of state. Two overlapping requests raise the count to
// 2; the first reply sets Ready and leaves 1, so InFlightProcesses, not WrapperState, tells
// whether replies are still due.
void UBaseWrapper::SetProcessState(EWrapperProcessState NewState)
{
	WrapperState = NewState;
	if (NewState == EWrapperProcessState::EWPS_Processing)
	{
		AddProcess();
	}
	else if (NewState == EWrapperProcessState::EWPS_Ready)
	{
		RemoveProcess();
	}
}

void UBaseWrapper::BeginDestroy()
{
	// Replies to a destroyed wrapper reach nobody, so the processes still counted for it would never finish.
	if (IsValid(ProjectRequestManager))
	{
		ProjectRequestManager->HandBackProcesses(GetCascadeProcessObject(), InFlightProcesses);
		ProjectRequestManager->BackgroundWrappers.Remove(TWeakObjectPtr<UBaseWrapper>(this));
	}
	InFlightProcesses = 0;
	if (UWorld* World = LiveGameWorld())
	{
		FTimerManager& TimerManager = World->GetTimerManager();
		if (TimerManager.TimerExists(BackgroundTimerHandle))
		{
			TimerManager.ClearTimer(BackgroundTimerHandle);
		}
	}
	BackgroundTimerHandle.Invalidate();
	Super::BeginDestroy();
}

void UBaseWrapper::StartWrapperToBackgroundUpdate(float InRate)
{
	// Membership in BackgroundWrappers marks a running timer, so a second start changes nothing,
	// not even the rate. With no world the wrapper is not registered, and a later call can still
	// start it.
	if (!ProjectRequestManager || ProjectRequestManager->BackgroundWrappers.Contains(TWeakObjectPtr<UBaseWrapper>(this)))
	{
		return;
	}
	UWorld* World = LiveGameWorld();
	if (!World)
	{
		return;
	}
	World->GetTimerManager().SetTimer(BackgroundTimerHandle, this, &UBaseWrapper::BackgroundCascade, InRate, true, -1.f);
	ProjectRequestManager->BackgroundWrappers.Add(TWeakObjectPtr<UBaseWrapper>(this));
}

void UBaseWrapper::StopWrapperToBackgroundUpdate()
{
	if (!ProjectRequestManager)
	{
		return;
	}
	UWorld* World = LiveGameWorld();
	if (!World)
	{
		return;
	}
	FTimerManager& TimerManager = World->GetTimerManager();
	if (TimerManager.TimerExists(BackgroundTimerHandle))
	{
		TimerManager.ClearTimer(BackgroundTimerHandle);
		BackgroundTimerHandle.Invalidate();
	}
	// Leaving the set is what allows StartWrapperToBackgroundUpdate to set a timer again.
	ProjectRequestManager->BackgroundWrappers.Remove(TWeakObjectPtr<UBaseWrapper>(this));
}

void UBaseWrapper::BackgroundCascade()
{
	// If the previous refresh is still Processing, the base update keeps that one's mode instead
	// of this one.
	UpdateWrapperDataWithRequest(EWrapperProcessRequestMode::EWPRM_CascadeFull, GetCascadeProcessObject());
}
