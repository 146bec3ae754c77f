#pragma once

#include "CoreTypes.h"
#include "Delegates/IDelegateInstance.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/**
 * The invocation list shared by multicast and dynamic multicast delegates. Broadcasts run over a
 * snapshot: listeners added during a broadcast wait for the next one, listeners removed during it are
 * not called if not yet reached, and the list itself outlives a listener that destroys the delegate.
 * Bindings whose object is gone are skipped and compacted away.
 */
class CORE_API FMulticastDelegateBase
{
protected:
	struct FSlot
	{
		explicit FSlot(std::shared_ptr<const IDelegateInstance> InInstance) : Instance(std::move(InInstance)) {}

		std::shared_ptr<const IDelegateInstance> Instance;
		std::atomic<bool> bRemoved = false;
	};

	struct FState
	{
		std::mutex Mutex;   // taken only by the thread-safe variant
		std::vector<std::shared_ptr<FSlot>> Slots;
	};

	/** Keeps the list alive while a broadcast runs and compacts it when the broadcast ends. */
	class CORE_API FSnapshot
	{
	public:
		FSnapshot(const FMulticastDelegateBase& Delegate);
		~FSnapshot();
		FSnapshot(const FSnapshot&) = delete;
		FSnapshot& operator=(const FSnapshot&) = delete;

		template <typename CallType>
		void ForEachListener(CallType&& Call) const
		{
			for (const std::shared_ptr<FSlot>& Slot : Slots)
			{
				if (!Slot->bRemoved.load(std::memory_order_acquire))
				{
					Call(*Slot->Instance);
				}
			}
		}

	private:
		std::shared_ptr<FState> State;
		std::vector<std::shared_ptr<FSlot>> Slots;
		bool bThreadSafe;
	};

	explicit FMulticastDelegateBase(bool bInThreadSafe = false);
	FMulticastDelegateBase(const FMulticastDelegateBase& Other);
	FMulticastDelegateBase(FMulticastDelegateBase&& Other) noexcept;
	FMulticastDelegateBase& operator=(const FMulticastDelegateBase& Other);
	FMulticastDelegateBase& operator=(FMulticastDelegateBase&& Other) noexcept;
	~FMulticastDelegateBase();

	/** True if any binding can still run. */
	bool IsBound() const;
	bool IsBoundToObject(const void* InUserObject) const;
	void Clear();

	/** Appends a binding; returns an invalid handle for an unbound one. */
	FDelegateHandle AddInstance(std::shared_ptr<const IDelegateInstance> Instance);
	bool RemoveHandle(FDelegateHandle Handle);
	int32 RemoveAllObject(const void* InUserObject);
	/** Removes the first binding (or every one) that matches; returns how many were removed. */
	int32 RemoveMatching(const std::function<bool(const IDelegateInstance&)>& Match, bool bFirstOnly);
	bool ContainsMatching(const std::function<bool(const IDelegateInstance&)>& Match) const;

private:
	using FLock = std::unique_lock<std::mutex>;

	FLock Lock(FState& InState) const;
	FState& EnsureState();
	void CopyFrom(const FMulticastDelegateBase& Other);
	void MarkAllRemoved();
	static void CompactLocked(FState& InState);

	std::shared_ptr<FState> State;   // created on first add, except for the thread-safe variant
	bool bThreadSafe;
};
