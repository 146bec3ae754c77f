#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"
#include "HttpManager.h"
#include "Interfaces/IHttpRequest.h"
#include "Interfaces/IHttpResponse.h"

#include <memory>

namespace HostEngine::Private
{
	class FCurlHttpTransport;
}

/**
 * The HTTP module: creates requests and owns the manager and the transport (libcurl on one worker thread,
 * started with the first request). Default timeouts are finite: 30 s in total and 10 s to connect; at most six
 * connections to one host at once.
 */
class HTTP_API FHttpModule
{
public:
	static FHttpModule& Get();

	TSharedRef<IHttpRequest, ESPMode::ThreadSafe> CreateRequest();
	FHttpManager& GetHttpManager() { return *HttpManager; }

	/**
	 * Total time allowed for a request that sets no timeout of its own, in seconds. [HTTP] HttpTimeout and
	 * HttpConnectionTimeout in the engine's ini set both when the first request is made.
	 */
	float GetHttpTimeout() const { return HttpTotalTimeout; }
	void SetHttpTimeout(float TimeoutInSeconds);
	float GetHttpTotalTimeout() const { return HttpTotalTimeout; }
	void SetHttpTotalTimeout(float TimeoutInSeconds) { SetHttpTimeout(TimeoutInSeconds); }
	float GetHttpConnectionTimeout() const { return HttpConnectionTimeout; }
	void SetHttpConnectionTimeout(float TimeoutInSeconds);

	/**
	 * Connections opened at once to one host (scheme, name and port); requests beyond them wait for a free one, as
	 * browsers do. Read from [HTTP] HttpMaxConnectionsPerServer in the engine's ini when the transport starts.
	 */
	int32 GetHttpMaxConnectionsPerServer() const { return HttpMaxConnectionsPerServer; }
	/** Applies to transfers started from now on; values below 1 are ignored. */
	void SetHttpMaxConnectionsPerServer(int32 MaxConnections);

	// HostEngine's own settings, for tests and the host program.

	/** PEM file of the CA certificates to trust instead of the system's; empty restores the system bundle. */
	void SetCaBundlePath(const FString& Path) { CaBundlePath = Path; }
	const FString& GetCaBundlePath() const { return CaBundlePath; }
	/** Replaces the transport for requests started from now on; null restores libcurl. */
	void SetTransportForTesting(TSharedPtr<IHttpTransport> Transport);
	TSharedRef<IHttpTransport> GetTransport();

	/**
	 * Forgets requests in progress without calling them back, stops the worker thread (closing pooled
	 * connections) and drops a test transport. The module starts again with the next request.
	 */
	void ShutdownModule();

	~FHttpModule();

private:
	FHttpModule();
	/** The [HTTP] settings of the engine's ini, once. */
	void ReadConfig();

	std::unique_ptr<FHttpManager> HttpManager;
	TSharedPtr<IHttpTransport> TestTransport;
	TSharedPtr<HostEngine::Private::FCurlHttpTransport> DefaultTransport;
	FString CaBundlePath;
	float HttpTotalTimeout = 30.0f;
	float HttpConnectionTimeout = 10.0f;
	int32 HttpMaxConnectionsPerServer = DefaultMaxConnectionsPerServer;
	bool bConfigRead = false;

	static constexpr int32 DefaultMaxConnectionsPerServer = 6;
};
