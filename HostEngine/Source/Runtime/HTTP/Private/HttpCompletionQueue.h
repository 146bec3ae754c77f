#pragma once

#include "HttpTransport.h"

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
			std::lock_guard Lock(Mutex);
			Entries.emplace_back(RequestId, MoveTemp(Result));
		}

		std::vector<FEntry> TakeAll()
		{
			std::vector<FEntry> Taken;
			std::lock_guard Lock(Mutex);
			Taken.swap(Entries);
			return Taken;
		}

	private:
		std::mutex Mutex;
		std::vector<FEntry> Entries;
	};
}
