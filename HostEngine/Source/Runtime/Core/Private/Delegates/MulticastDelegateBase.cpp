/*
 * Keeps a list of delegate bindings that may change while a broadcast runs over it. A snapshot
 * copies the shared slot pointers; removing a binding erases its slot from the list and also sets
 * bRemoved, so a snapshot still holding the slot can tell. Bindings that report themselves
 * compactable are dropped when a snapshot ends or a binding is added. The mutex is locked only for
 * thread-safe delegates, which have a State from construction on; others create theirs when first
 * needed.
 */
#include "Delegates/MulticastDelegateBase.h"

#include <algorithm>

FMulticastDelegateBase::FSnapshot::FSnapshot(const FMulticastDelegateBase& Delegate)
	: State(Delegate.State)
	, bThreadSafe(Delegate.bThreadSafe)
{
	if (State)
	{
		FLock Guard = Delegate.Lock(*State);
		Slots = State->Slots;
	}
}

FMulticastDelegateBase::FSnapshot::~FSnapshot()
{
	if (State)
	{
		// Uses the snapshot's own State and bThreadSafe, since a callback may have destroyed the
		// delegate by now.
		FLock Guard(State->Mutex, std::defer_lock);
		if (bThreadSafe)
		{
			Guard.lock();
		}
		CompactLocked(*State);
	}
}

FMulticastDelegateBase::FMulticastDelegateBase(bool bInThreadSafe)
	: bThreadSafe(bInThreadSafe)
{
	// Created up front so that threads never race to create it.
	if (bThreadSafe)
	{
		State = std::make_shared<FState>();
	}
}

FMulticastDelegateBase::FMulticastDelegateBase(const FMulticastDelegateBase& Other)
	: FMulticastDelegateBase(Other.bThreadSafe)
{
	CopyFrom(Other);
}

FMulticastDelegateBase::FMulticastDelegateBase(FMulticastDelegateBase&& Other) noexcept
	: State(std::move(Other.State))
	, bThreadSafe(Other.bThreadSafe)
{
	if (Other.bThreadSafe)
	{
		// The moved-from delegate stays usable and keeps the rule that a thread-safe one has a
		// State.
		Other.State = std::make_shared<FState>();
	}
}

FMulticastDelegateBase& FMulticastDelegateBase::operator=(const FMulticastDelegateBase& Other)
{
	if (this != &Other)
	{
		// CopyFrom returns early when Other has no State, so the old bindings must go first.
		Clear();
		CopyFrom(Other);
	}
	return *this;
}

FMulticastDelegateBase& FMulticastDelegateBase::operator=(FMulticastDelegateBase&& Other) noexcept
{
	if (this != &Other)
	{
		// Flags the old bindings before their State is let go, so a broadcast still holding them
		// can skip them.
		MarkAllRemoved();
		State = std::move(Other.State);
		if (Other.bThreadSafe)
		{
			Other.State = std::make_shared<FState>();
		}
		// bThreadSafe is not moved along: a thread-safe target may have just taken a null State
		// from a source that isn't.
		if (bThreadSafe && !State)
		{
			State = std::make_shared<FState>();
		}
	}
	return *this;
}

FMulticastDelegateBase::~FMulticastDelegateBase()
{
	// A broadcast still running over this list must not call anyone after the delegate is gone.
	MarkAllRemoved();
}

FMulticastDelegateBase::FLock FMulticastDelegateBase::Lock(FState& InState) const
{
	// The deferred lock has the same type but holds nothing, so callers needn't tell the two cases
	// apart.
	return bThreadSafe ? FLock(InState.Mutex) : FLock(InState.Mutex, std::defer_lock);
}

FMulticastDelegateBase::FState& FMulticastDelegateBase::EnsureState()
{
	if (!State)
	{
		State = std::make_shared<FState>();
	}
	return *State;
}

void FMulticastDelegateBase::CopyFrom(const FMulticastDelegateBase& Other)
{
	if (!Other.State)
	{
		return;
	}
	// Collected under Other's lock, which is released before this delegate's own is taken. Holding
	// both could deadlock two threads that copy in opposite directions.
	std::vector<std::shared_ptr<FSlot>> Copied;
	{
		FLock Guard = Other.Lock(*Other.State);
		for (const std::shared_ptr<FSlot>& Slot : Other.State->Slots)
		{
			if (!Slot->bRemoved && !Slot->Instance->IsCompactable())
			{
				// A new slot around the same instance: both lists know the binding by the same
				// handle, but removing it from one doesn't flag it in the other.
				Copied.push_back(std::make_shared<FSlot>(Slot->Instance));
			}
		}
	}
	FState& Mine = EnsureState();
	FLock Guard = Lock(Mine);
	Mine.Slots = std::move(Copied);
}

void FMulticastDelegateBase::MarkAllRemoved()
{
	if (!State)
	{
		return;
	}
	FLock Guard = Lock(*State);
	for (const std::shared_ptr<FSlot>& Slot : State->Slots)
	{
		Slot->bRemoved = true;
	}
	State->Slots.clear();
}

void FMulticastDelegateBase::CompactLocked(FState& InState)
{
	// The caller must hold the lock if the delegate is thread-safe.
	std::erase_if(InState.Slots, [](const std::shared_ptr<FSlot>& Slot) { return Slot->Instance->IsCompactable(); });
}

bool FMulticastDelegateBase::IsBound() const
{
	return ContainsMatching([](const IDelegateInstance& Instance) { return Instance.IsSafeToExecute(); });
}

bool FMulticastDelegateBase::IsBoundToObject(const void* InUserObject) const
{
	return InUserObject && ContainsMatching([InUserObject](const IDelegateInstance& Instance) { return Instance.HasSameObject(InUserObject); });
}

void FMulticastDelegateBase::Clear()
{
	MarkAllRemoved();
}

FDelegateHandle FMulticastDelegateBase::AddInstance(std::shared_ptr<const IDelegateInstance> Instance)
{
	if (!Instance)
	{
		return FDelegateHandle();
	}
	// Read before the instance is moved into its slot.
	const FDelegateHandle Handle = Instance->GetHandle();
	FState& Mine = EnsureState();
	FLock Guard = Lock(Mine);
	// Lists that are never broadcast still shed their dead bindings.
	CompactLocked(Mine);
	Mine.Slots.push_back(std::make_shared<FSlot>(std::move(Instance)));
	return Handle;
}

bool FMulticastDelegateBase::RemoveHandle(FDelegateHandle Handle)
{
	// An invalid handle removes nothing, and the search ends its removals at the first match.
	return Handle.IsValid() && RemoveMatching([Handle](const IDelegateInstance& Instance) { return Instance.GetHandle() == Handle; }, true) > 0;
}

int32 FMulticastDelegateBase::RemoveAllObject(const void* InUserObject)
{
	if (!InUserObject)
	{
		return 0;
	}
	return RemoveMatching([InUserObject](const IDelegateInstance& Instance) { return Instance.HasSameObject(InUserObject); }, false);
}

int32 FMulticastDelegateBase::RemoveMatching(const std::function<bool(const IDelegateInstance&)>& Match, bool bFirstOnly)
{
	if (!State)
	{
		return 0;
	}
	FLock Guard = Lock(*State);
	int32 Removed = 0;
	std::vector<std::shared_ptr<FSlot>>& Slots = State->Slots;
	for (auto It = Slots.begin(); It != Slots.end();)
	{
		// Once bFirstOnly has its match, the rest is walked over without calling Match.
		if ((bFirstOnly && Removed > 0) || !Match(*(*It)->Instance))
		{
			++It;
			continue;
		}
		(*It)->bRemoved = true;
		// The slot is flagged before this, because erasing it may free it.
		It = Slots.erase(It);
		++Removed;
	}
	return Removed;
}

bool FMulticastDelegateBase::ContainsMatching(const std::function<bool(const IDelegateInstance&)>& Match) const
{
	if (!State)
	{
		return false;
	}
	FLock Guard = Lock(*State);
	return std::any_of(State->Slots.begin(), State->Slots.end(), [&Match](const std::shared_ptr<FSlot>& Slot) { return Match(*Slot->Instance); });
}
