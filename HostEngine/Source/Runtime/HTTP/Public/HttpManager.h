#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"
#include "Interfaces/IHttpRequest.h"

#include <memory>

struct FHttpTransportResult;

namespace HostEngine::Private
{
	class FHttpRequestImpl;
	class FHttpCompletionQueue;
}

enum class EHttpFlushReason : uint8
{
	Default,
	Background,
	/** Cancels what is in progress instead of waiting for it. */
	Shutdown,
	FullFlush,
};

DECLARE_DELEGATE_OneParam(FHttpManagerRequestAddedDelegate, const FHttpRequestRef& /*Request*/);
DECLARE_DELEGATE_OneParam(FHttpManagerRequestCompletedDelegate, const FHttpRequestRef& /*Request*/);

/**
 * Keeps requests in progress alive and hands their results to the game thread: transports report from any
 * thread into a queue, and Tick delivers what arrived, on the thread that ticks.
 */
class HTTP_API FHttpManager
{
public:
	FHttpManager();
	~FHttpManager();
	FHttpManager(const FHttpManager&) = delete;
	FHttpManager& operator=(const FHttpManager&) = delete;

	/** Delivers progress and completions that arrived since the last tick. */
	bool Tick(float DeltaSeconds);
	/** Ticks until nothing is in progress, waiting at most the longest timeout among them; then cancels the rest. */
	void Flush(EHttpFlushReason FlushReason = EHttpFlushReason::Default);
	void Flush(bool bShutdown) { Flush(bShutdown ? EHttpFlushReason::Shutdown : EHttpFlushReason::Default); }

	/**
	 * The headless engine loop's idle wait: blocks the calling thread until a request in progress has reported (its
	 * result is delivered by the next Tick) or MaxSeconds passed; false at once when nothing is in progress.
	 */
	bool WaitForResults(float MaxSeconds);

	bool IsValidRequest(const IHttpRequest* RequestPtr) const;
	int32 GetNumRequestsInProgress() const { return InProgress.Num(); }

	/** Forgets every request in progress without calling it back (module shut-down). */
	void AbandonAll();

	/** Called on the game thread with each request that starts, before it reaches the network. */
	void SetRequestAddedDelegate(const FHttpManagerRequestAddedDelegate& Delegate) { RequestAddedDelegate = Delegate; }
	/**
	 * Called on the game thread with each request that ended, once its own completion has run (so a request that the
	 * completion starts has been added already).
	 */
	void SetRequestCompletedDelegate(const FHttpManagerRequestCompletedDelegate& Delegate) { RequestCompletedDelegate = Delegate; }

private:
	friend class HostEngine::Private::FHttpRequestImpl;

	using FRequestRef = TSharedRef<HostEngine::Private::FHttpRequestImpl, ESPMode::ThreadSafe>;

	uint64 NextRequestId();
	void AddRequest(uint64 RequestId, const FRequestRef& Request);
	/** Queues a result that the next tick delivers, as if the transport had reported it. */
	void PostResult(uint64 RequestId, FHttpTransportResult&& Result);
	/** The callback a transport calls; safe to call after the manager is gone. */
	TFunction<void(FHttpTransportResult&&)> MakeCompletionCallback(uint64 RequestId) const;

	std::shared_ptr<HostEngine::Private::FHttpCompletionQueue> Completions;
	TMap<uint64, FRequestRef> InProgress;
	uint64 LastRequestId = 0;
	FHttpManagerRequestAddedDelegate RequestAddedDelegate;
	FHttpManagerRequestCompletedDelegate RequestCompletedDelegate;
};
