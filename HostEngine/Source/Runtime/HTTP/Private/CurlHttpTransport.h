#pragma once

#include "HttpTransport.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace HostEngine::Private
{
	/**
	 * libcurl's multi interface on one worker thread, started with the first request. One multi handle keeps
	 * connections alive between requests (idle for a few seconds at most) and opens at most MaxHostConnections to one
	 * host; libcurl queues the transfers beyond them. A request that a reused connection failed before any byte of
	 * the answer is sent once more on a new connection. TLS peer and host verification are always on; only http and https.
	 */
	class FCurlHttpTransport final : public IHttpTransport
	{
	public:
		explicit FCurlHttpTransport(int32 InMaxHostConnections);
		virtual ~FCurlHttpTransport() override;

		virtual void StartRequest(FHttpTransportRequest&& Request) override;
		virtual void CancelRequest(uint64 RequestId) override;

		/** Joins the worker; transfers in progress are dropped unreported. Later requests fail at once. */
		void Stop();
		/** Applied by the worker before it starts the next transfers. */
		void SetMaxHostConnections(int32 InMaxHostConnections);

	private:
		struct FTransfer;

		void Run();
		void BeginTransfer(FHttpTransportRequest&& Request);
		/** Sends a transfer that failed on a reused connection before any reply once more, on a new one; false when it does not. */
		bool RetryOnNewConnection(FTransfer& Transfer, CURLcode Code);
		void EndTransfer(FTransfer& Transfer, CURLcode Code);
		void ReleaseTransfer(uint64 RequestId);

		CURLM* Multi = nullptr;

		std::mutex Mutex;
		std::vector<FHttpTransportRequest> Pending;
		std::vector<uint64> PendingCancels;
		bool bStopping = false;
		long MaxHostConnections = 0;
		bool bMaxHostConnectionsChanged = false;
		std::thread Worker;

		// Worker thread only.
		std::unordered_map<uint64, std::unique_ptr<FTransfer>> Active;
		std::vector<CURL*> IdleHandles;
	};
}
