#pragma once

#include "HttpTransport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

namespace HostEngine::Private
{
	/** Results reported from any thread, taken by the game thread's tick. */
	class FHttpCompletionQueue
	{
	public:
		using FEntry = std::pair<uint64, FHttpTransportResult>;

		void Push(uint64 RequestId, FHttpTransportResult&& Result)
		{
			{
				std::lock_guard Lock(Mutex);
				Entries.emplace_back(RequestId, MoveTemp(Result));
				Count.store(Entries.size(), std::memory_order_release);
			}
			Arrived.notify_all();
		}

		/** True once something is queued; false when Seconds passed first. */
		bool WaitFor(double Seconds)
		{
			std::unique_lock Lock(Mutex);
			return Arrived.wait_for(Lock, std::chrono::duration<double>(Seconds), [this] { return !Entries.empty(); });
		}

		std::vector<FEntry> TakeAll()
		{
			std::vector<FEntry> Taken;
			// A tick with nothing to deliver takes no lock, so it never makes the worker wait.
			if (Count.load(std::memory_order_acquire) == 0)
			{
				return Taken;
			}
			std::lock_guard Lock(Mutex);
			Taken.swap(Entries);
			Count.store(0, std::memory_order_relaxed);
			return Taken;
		}

	private:
		std::mutex Mutex;
		std::condition_variable Arrived;
		std::vector<FEntry> Entries;
		std::atomic<size_t> Count{0};
	};
}
