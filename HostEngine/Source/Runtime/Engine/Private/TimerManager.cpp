/*
 * Runs delegates after a delay, once or repeatedly, on a clock that Tick advances. Timers holds
 * the entries by id, and ActiveQueue orders the waiting ones by deadline. ExpireTime is an
 * absolute time while a timer is Active or Executing, but a remaining time while it is Pending or
 * Paused, so a change of state has to convert it. Timers set or resumed during a tick wait in
 * PendingTimers and are queued at its end.
 */
#include "TimerManager.h"

namespace
{
	// Shared by all managers, so that a handle never names a timer of another world.
	uint64 GNextTimerId = 1;
}

// Runs at most one of the three forms, the first that is set. With none set it does nothing.
void FTimerUnifiedDelegate::Execute()
{
	if (FuncDelegate.IsBound())
	{
		FuncDelegate.Execute();
	}
	else if (FuncDynDelegate.IsBound())
	{
		FuncDynDelegate.Execute();
	}
	else if (FuncCallback.IsSet())
	{
		FuncCallback();
	}
}

// FuncCallback has no object to compare, so ClearAllTimersForObject does not find timers made from
// one.
bool FTimerUnifiedDelegate::IsBoundToObject(const void* Object) const
{
	return FuncDelegate.IsBoundToObject(Object) || FuncDynDelegate.IsBoundToObject(Object);
}

void FTimerUnifiedDelegate::Unbind()
{
	FuncDelegate.Unbind();
	FuncDynDelegate.Unbind();
	FuncCallback.Reset();
}

FTimerManager::~FTimerManager() = default;

// Replaces the timer the handle names. A rate of zero or less just clears it and leaves the handle
// invalid. A negative first delay stands for the rate: with rate 2, a delay of -1 fires first
// after 2 seconds, and a delay of 0 at the next tick.
void FTimerManager::InternalSetTimer(FTimerHandle& InOutHandle, FTimerUnifiedDelegate&& InDelegate, float InRate, bool InbLoop, float InFirstDelay)
{
	if (InOutHandle.IsValid())
	{
		ClearTimer(InOutHandle);
	}
	if (InRate <= 0.f)
	{
		InOutHandle.Invalidate();
		return;
	}
	FTimerData Data;
	// Must be read before the move below empties the delegate. A timer set without a delegate
	// still runs as a bare clock, while one that loses its delegate later counts as gone.
	Data.bRequiresDelegate = InDelegate.IsBound();
	Data.TimerDelegate = MoveTemp(InDelegate);
	Data.Rate = InRate;
	Data.bLoop = InbLoop;
	AddTimer(InOutHandle, MoveTemp(Data), InFirstDelay >= 0.f ? InFirstDelay : InRate);
}

FTimerHandle FTimerManager::InternalSetTimerForNextTick(FTimerUnifiedDelegate&& InDelegate)
{
	FTimerData Data;
	Data.bRequiresDelegate = true;
	Data.TimerDelegate = MoveTemp(InDelegate);
	FTimerHandle Handle;
	AddTimer(Handle, MoveTemp(Data), 0.0);
	return Handle;
}

void FTimerManager::AddTimer(FTimerHandle& OutHandle, FTimerData&& Data, double Delay)
{
	const uint64 Id = GNextTimerId++;
	OutHandle.Handle = Id;
	FTimerData& Added = Timers.Add(Id, MoveTemp(Data));
	if (bTicking)
	{
		// Counted from the end of the tick, so it cannot fire inside the tick that set it.
		Added.Status = ETimerStatus::Pending;
		Added.ExpireTime = Delay;
		PendingTimers.Add(Id);
	}
	else
	{
		Added.ExpireTime = InternalTime + Delay;
		Schedule(Id, Added);
	}
}

void FTimerManager::Schedule(uint64 Id, FTimerData& Data)
{
	Data.Status = ETimerStatus::Active;
	ActiveQueue.emplace(Data.ExpireTime, Id);
}

void FTimerManager::Unschedule(uint64 Id, const FTimerData& Data)
{
	// The key is rebuilt from ExpireTime, which must still hold the value it was queued with.
	// Change it first and the old entry stays in the queue.
	ActiveQueue.erase({Data.ExpireTime, Id});
}

const FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle) const
{
	if (!InHandle.IsValid())
	{
		return nullptr;
	}
	const FTimerData* Data = Timers.Find(InHandle.Handle);
	// An entry on its way out counts as absent, although it is still in the map.
	if (Data == nullptr || Data->Status == ETimerStatus::ActivePendingRemoval || (Data->bRequiresDelegate && !Data->TimerDelegate.IsBound()))
	{
		return nullptr;
	}
	return Data;
}

FTimerManager::FTimerData* FTimerManager::FindTimer(FTimerHandle InHandle)
{
	return const_cast<FTimerData*>(static_cast<const FTimerManager*>(this)->FindTimer(InHandle));
}

void FTimerManager::RemoveTimer(uint64 Id)
{
	FTimerData* Data = Timers.Find(Id);
	if (Data == nullptr)
	{
		return;
	}
	if (Data->Status == ETimerStatus::Executing)
	{
		// Removed once its callback returns.
		Data->Status = ETimerStatus::ActivePendingRemoval;
		return;
	}
	EraseTimer(Id);
}

void FTimerManager::EraseTimer(uint64 Id)
{
	FTimerData* Data = Timers.Find(Id);
	if (Data == nullptr)
	{
		return;
	}
	if (Data->Status == ETimerStatus::Active)
	{
		Unschedule(Id, *Data);
	}
	else if (Data->Status == ETimerStatus::Pending)
	{
		PendingTimers.Remove(Id);
	}
	// The callback may own captures whose destructors clear timers: destroy it after the entry is gone.
	FTimerUnifiedDelegate Doomed = MoveTemp(Data->TimerDelegate);
	Timers.Remove(Id);
}

void FTimerManager::Tick(float DeltaTime)
{
	// A callback that ticks its own manager has no effect.
	if (bTicking)
	{
		return;
	}
	bTicking = true;
	InternalTime += DeltaTime;

	// A looping timer is queued again with its next deadline and may be due once more in the same
	// tick: at rate 1, a tick from 0 to 3.5 calls it three times, for 1, 2 and 3.
	while (!ActiveQueue.empty() && ActiveQueue.begin()->first <= InternalTime)
	{
		const uint64 Id = ActiveQueue.begin()->second;
		ActiveQueue.erase(ActiveQueue.begin());
		FTimerData* Data = Timers.Find(Id);
		if (Data == nullptr)
		{
			continue;
		}
		if (Data->bRequiresDelegate && !Data->TimerDelegate.IsBound())
		{
			// Its object is gone: the timer goes with it, uncalled.
			Data->Status = ETimerStatus::ActivePendingRemoval;
			EraseTimer(Id);
			continue;
		}
		// The next deadline is fixed before the call, so the callback sees the real time remaining.
		if (Data->bLoop)
		{
			// Added to the old deadline, not to the current time, so lateness does not build up:
			// due at 1.0 but run at 1.3, a timer of rate 1 is next due at 2.0.
			Data->ExpireTime += Data->Rate;
		}
		Data->Status = ETimerStatus::Executing;
		CurrentlyExecuting = Id;
		{
			// A copy: the callback may clear or replace this very timer.
			FTimerUnifiedDelegate Callback = Data->TimerDelegate;
			Callback.Execute();
		}
		CurrentlyExecuting = 0;

		// Looked up again, since the callback may have changed the map and left the old pointer
		// dangling.
		Data = Timers.Find(Id);
		if (Data == nullptr)
		{
			continue;
		}
		// Still Executing means the callback left the timer alone. A loop paused by its own
		// callback is now Paused, and neither branch touches it.
		if (Data->Status == ETimerStatus::Executing && Data->bLoop && (!Data->bRequiresDelegate || Data->TimerDelegate.IsBound()))
		{
			Schedule(Id, *Data);
		}
		else if (Data->Status == ETimerStatus::Executing || Data->Status == ETimerStatus::ActivePendingRemoval)
		{
			Data->Status = ETimerStatus::ActivePendingRemoval;
			EraseTimer(Id);
		}
	}

	const TArray<uint64> ToActivate = MoveTemp(PendingTimers);
	PendingTimers.Reset();
	for (const uint64 Id : ToActivate)
	{
		if (FTimerData* Data = Timers.Find(Id))
		{
			// Turns the remaining time into a deadline: a delay of 2 set during a tick that ends
			// at 10 is due at 12.
			Data->ExpireTime += InternalTime;
			Schedule(Id, *Data);
		}
	}
	bTicking = false;
}

void FTimerManager::ClearTimer(FTimerHandle& InHandle)
{
	if (InHandle.IsValid() && Timers.Contains(InHandle.Handle))
	{
		RemoveTimer(InHandle.Handle);
	}
	InHandle.Invalidate();
}

void FTimerManager::ClearAllTimersForObject(const void* Object)
{
	if (Object == nullptr)
	{
		return;
	}
	// Ids are gathered first, because removing a timer changes the map being walked.
	TArray<uint64> Doomed;
	for (const TPair<uint64, FTimerData>& Pair : Timers)
	{
		if (Pair.Value.TimerDelegate.IsBoundToObject(Object))
		{
			Doomed.Add(Pair.Key);
		}
	}
	for (const uint64 Id : Doomed)
	{
		RemoveTimer(Id);
	}
}

void FTimerManager::ClearAllTimers()
{
	TArray<uint64> Doomed;
	Timers.GetKeys(Doomed);
	for (const uint64 Id : Doomed)
	{
		// Destroying one callback may clear other timers on this list; RemoveTimer ignores ids
		// that are already gone.
		RemoveTimer(Id);
	}
}

void FTimerManager::PauseTimer(FTimerHandle InHandle)
{
	FTimerData* Data = FindTimer(InHandle);
	if (Data == nullptr || Data->Status == ETimerStatus::Paused)
	{
		return;
	}
	const ETimerStatus Previous = Data->Status;
	if (Previous == ETimerStatus::Executing && !Data->bLoop)
	{
		// A one-shot timer pausing itself has nothing left to pause.
		RemoveTimer(InHandle.Handle);
		return;
	}
	if (Previous == ETimerStatus::Active)
	{
		Unschedule(InHandle.Handle, *Data);
	}
	else if (Previous == ETimerStatus::Pending)
	{
		PendingTimers.Remove(InHandle.Handle);
	}
	if (Previous != ETimerStatus::Pending)
	{
		// Due at 12 and paused at 10, a timer stores 2; resumed at 50 it is due at 52. A pending
		// timer holds its remaining time already.
		Data->ExpireTime -= InternalTime;
	}
	Data->Status = ETimerStatus::Paused;
}

void FTimerManager::UnPauseTimer(FTimerHandle InHandle)
{
	FTimerData* Data = FindTimer(InHandle);
	if (Data == nullptr || Data->Status != ETimerStatus::Paused)
	{
		return;
	}
	if (bTicking)
	{
		// ExpireTime stays a remaining time here; the end of the tick makes it absolute.
		Data->Status = ETimerStatus::Pending;
		PendingTimers.Add(InHandle.Handle);
	}
	else
	{
		Data->ExpireTime += InternalTime;
		Schedule(InHandle.Handle, *Data);
	}
}

float FTimerManager::GetTimerRate(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	return Data ? Data->Rate : -1.f;
}

bool FTimerManager::IsTimerActive(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	// Pending and executing timers count as active too.
	return Data && Data->Status != ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPaused(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	return Data && Data->Status == ETimerStatus::Paused;
}

bool FTimerManager::IsTimerPending(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	return Data && Data->Status == ETimerStatus::Pending;
}

bool FTimerManager::TimerExists(FTimerHandle InHandle) const
{
	return FindTimer(InHandle) != nullptr;
}

float FTimerManager::GetTimerElapsed(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	if (Data == nullptr)
	{
		return -1.f;
	}
	switch (Data->Status)
	{
	case ETimerStatus::Active:
	case ETimerStatus::Executing:
		// At rate 5, due at 12 and asked at 10, this gives 5 - 2 = 3.
		return static_cast<float>(Data->Rate - (Data->ExpireTime - InternalTime));
	default:
		return static_cast<float>(Data->Rate - Data->ExpireTime);
	}
}

float FTimerManager::GetTimerRemaining(FTimerHandle InHandle) const
{
	const FTimerData* Data = FindTimer(InHandle);
	if (Data == nullptr)
	{
		return -1.f;
	}
	switch (Data->Status)
	{
	case ETimerStatus::Active:
		return static_cast<float>(Data->ExpireTime - InternalTime);
	case ETimerStatus::Executing:
		return 0.f;
	default:
		return static_cast<float>(Data->ExpireTime);
	}
}

int32 FTimerManager::GetNumTimers() const
{
	int32 Count = 0;
	for (const TPair<uint64, FTimerData>& Pair : Timers)
	{
		FTimerHandle Handle;
		Handle.Handle = Pair.Key;
		// Goes through FindTimer, so that entries being removed or without their delegate are not
		// counted.
		Count += FindTimer(Handle) != nullptr ? 1 : 0;
	}
	return Count;
}
