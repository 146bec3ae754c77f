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
	 * connections alive between requests. TLS peer and host verification are always on; only http and https.
	 */
	class FCurlHttpTransport final : public IHttpTransport
	{
	public:
		FCurlHttpTransport();
		virtual ~FCurlHttpTransport() override;

		virtual void StartRequest(FHttpTransportRequest&& Request) override;
		virtual void CancelRequest(uint64 RequestId) override;

		/** Joins the worker; transfers in progress are dropped unreported. Later requests fail at once. */
		void Stop();

	private:
		struct FTransfer;

		void Run();
		void BeginTransfer(FHttpTransportRequest&& Request);
		void EndTransfer(FTransfer& Transfer, CURLcode Code);
		void ReleaseTransfer(uint64 RequestId);

		CURLM* Multi = nullptr;

		std::mutex Mutex;
		std::vector<FHttpTransportRequest> Pending;
		std::vector<uint64> PendingCancels;
		bool bStopping = false;
		std::thread Worker;

		// Worker thread only.
		std::unordered_map<uint64, std::unique_ptr<FTransfer>> Active;
		std::vector<CURL*> IdleHandles;
	};
}
