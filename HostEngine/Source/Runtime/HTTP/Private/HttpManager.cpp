/*
 * Keeps each started request in InProgress by id and finishes it during Tick. Transport results,
 * cancels and early failures all go through one queue, which other threads may push to; Tick
 * empties it, looks up each id, removes the entry and then finishes the request. The first result
 * taken for an id therefore decides the outcome, and later ones find no entry. InProgress is used
 * without a lock here, so only the queue may be reached from a transport's thread.
 */
#include "HttpManager.h"

#include "HttpCompletionQueue.h"
#include "HttpRequestImpl.h"
#include "HAL/PlatformTime.h"

#include <algorithm>
#include <chrono>
#include <thread>

using HostEngine::Private::FHttpCompletionQueue;
using HostEngine::Private::FHttpRequestImpl;

FHttpManager::FHttpManager()
	: Completions(std::make_shared<FHttpCompletionQueue>())
{
}

FHttpManager::~FHttpManager() = default;

uint64 FHttpManager::NextRequestId()
{
	// A request that is run again gets a new id, so a late result of its earlier run cannot finish
	// the new one.
	return ++LastRequestId;
}

void FHttpManager::AddRequest(uint64 RequestId, const FRequestRef& Request)
{
	InProgress.Add(RequestId, Request);
	RequestAddedDelegate.ExecuteIfBound(Request);
}

bool FHttpManager::WaitForResults(float MaxSeconds)
{
	if (InProgress.Num() == 0)
	{
		return false;
	}
	return Completions->WaitFor(std::max(0.f, MaxSeconds));
}

void FHttpManager::PostResult(uint64 RequestId, FHttpTransportResult&& Result)
{
	Completions->Push(RequestId, MoveTemp(Result));
}

TFunction<void(FHttpTransportResult&&)> FHttpManager::MakeCompletionCallback(uint64 RequestId) const
{
	// The callback holds the queue weakly because a transport may keep it longer than the manager
	// lives; a result that arrives after that is dropped.
	return [WeakQueue = std::weak_ptr<FHttpCompletionQueue>(Completions), RequestId](FHttpTransportResult&& Result)
	{
		if (const std::shared_ptr<FHttpCompletionQueue> Queue = WeakQueue.lock())
		{
			Queue->Push(RequestId, MoveTemp(Result));
		}
	};
}

bool FHttpManager::Tick(float DeltaSeconds)
{
	// Taken before any callback runs, so a request started by a callback completes on a later tick at the earliest.
	std::vector<FHttpCompletionQueue::FEntry> Arrived = Completions->TakeAll();

	// Gathered first: a progress callback may start or cancel requests.
	TArray<FRequestRef> WithProgress;
	for (const auto& Pair : InProgress)
	{
		if (Pair.Value->HasProgressToDeliver())
		{
			WithProgress.Add(Pair.Value);
		}
	}
	for (const FRequestRef& Request : WithProgress)
	{
		Request->DeliverProgress();
	}

	for (FHttpCompletionQueue::FEntry& Entry : Arrived)
	{
		const FRequestRef* Found = InProgress.Find(Entry.first);
		if (!Found)
		{
			continue; // a late report for a request already finished, e.g. one that raced with its cancel
		}
		// A copy, because Found points into the map and Remove ends that entry; it also keeps the
		// request alive through both delegates.
		const FRequestRef Request = *Found;
		// Removed before Finish, so a completion callback can start the same request again under a
		// new id.
		InProgress.Remove(Entry.first);
		Request->Finish(MoveTemp(Entry.second));
		RequestCompletedDelegate.ExecuteIfBound(Request);
	}
	return true;
}

void FHttpManager::Flush(EHttpFlushReason FlushReason)
{
	if (FlushReason != EHttpFlushReason::Shutdown)
	{
		// The longest timeout sets the wait: requests with 10 and 30 seconds give a deadline 31
		// seconds from now.
		double Limit = 0.0;
		for (const auto& Pair : InProgress)
		{
			Limit = std::max(Limit, Pair.Value->GetTimeoutSeconds());
		}
		// Margin for the transport to report its own timeout before it is cancelled here.
		const double Deadline = FPlatformTime::Seconds() + Limit + 1.0;
		while (!InProgress.IsEmpty() && FPlatformTime::Seconds() < Deadline)
		{
			Tick(0.0f);
			if (!InProgress.IsEmpty())
			{
				std::this_thread::sleep_for(std::chrono::milliseconds(1));
			}
		}
	}

	TArray<FRequestRef> Remaining;
	for (const auto& Pair : InProgress)
	{
		Remaining.Add(Pair.Value);
	}
	for (const FRequestRef& Request : Remaining)
	{
		Request->CancelRequest();
	}
	// Delivers the cancels queued just above. A request started by one of these callbacks is still
	// in progress on return.
	Tick(0.0f);
}

bool FHttpManager::IsValidRequest(const IHttpRequest* RequestPtr) const
{
	for (const auto& Pair : InProgress)
	{
		// Only addresses are compared; RequestPtr is never dereferenced.
		if (static_cast<const IHttpRequest*>(&Pair.Value.Get()) == RequestPtr)
		{
			return true;
		}
	}
	return false;
}

void FHttpManager::AbandonAll()
{
	InProgress.Empty();
	Completions->TakeAll();
}
