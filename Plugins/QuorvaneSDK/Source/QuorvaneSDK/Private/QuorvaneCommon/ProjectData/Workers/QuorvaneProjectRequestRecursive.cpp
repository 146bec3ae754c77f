/*
 * Repeats a worker's pass on a looping world timer. CreateRequestRecursive replaces the worker and
 * arms the timer, RecursiveRequest restarts the worker on each tick when it is idle, and
 * BeginDestroy stops both.
 */
#include "QuorvaneCommon/ProjectData/Workers/QuorvaneProjectRequestRecursive.h"

#include "Engine/World.h"
#include "TimerManager.h"

void UQuorvaneProjectRequestRecursive::CreateRequestRecursive(float InRequestTime, EProjectWorkerRequestType InRequestType)
{
	UWorld* World = GetWorld();
	if (!World)
	{
		return;
	}
	RecursiveTime = InRequestTime;
	RequestType = InRequestType;

	// The worker it replaces would otherwise stay rooted and keep refreshing on its own timer.
	if (RecursiveWorkerRequest)
	{
		RecursiveWorkerRequest->StopBackGroundProcess();
		RecursiveWorkerRequest->RemoveFromRoot();
	}
	RecursiveWorkerRequest = NewObject<UQuorvaneProjectWorkerRequest>(this);
	RecursiveWorkerRequest->SetDisableAutoDestroy();

	// The negative first delay means the first call comes after one full RecursiveTime; reusing
	// the handle replaces an earlier timer.
	World->GetTimerManager().SetTimer(RecursiveTimerHandle, this, &UQuorvaneProjectRequestRecursive::RecursiveRequest, RecursiveTime, true, -1.f);
}

void UQuorvaneProjectRequestRecursive::RecursiveRequest()
{
	// A worker only knows its project once a pass has been started on it.
	if (RecursiveWorkerRequest && !RecursiveWorkerRequest->IsProcessingWorker() && RecursiveWorkerRequest->WorkerProjectPtr)
	{
		RecursiveWorkerRequest->StartWorker(RecursiveWorkerRequest->WorkerProjectPtr, RequestType);
	}
}

void UQuorvaneProjectRequestRecursive::BeginDestroy()
{
	if (RecursiveWorkerRequest && !HasAnyFlags(RF_ClassDefaultObject))
	{
		RecursiveWorkerRequest->StopBackGroundProcess();
		RecursiveWorkerRequest->RemoveFromRoot();
	}
	// The world may already be gone during destruction, so it is checked before its timer manager
	// is used.
	if (UWorld* World = GetWorld(); IsValid(World) && World->GetTimerManager().TimerExists(RecursiveTimerHandle))
	{
		World->GetTimerManager().ClearTimer(RecursiveTimerHandle);
	}
	Super::BeginDestroy();
}
