/*
 * Holds the HTTP settings, owns the request manager and chooses the transport that requests are
 * sent through. The ini is read once, by the first CreateRequest or transport creation that finds
 * GConfig set, and its values pass through the same checked setters that callers use. The curl
 * transport is created on first use, so a process that sends nothing starts no worker.
 */
#include "HttpModule.h"

#include "CurlHttpTransport.h"
#include "Http.h"
#include "HttpRequestImpl.h"
#include "Misc/ConfigCacheIni.h"

#include <cmath>

DEFINE_LOG_CATEGORY(LogHttp);

namespace
{
	bool IsUsableTimeout(float Seconds)
	{
		// Both tests are needed: infinity would pass the comparison alone, and a negative number
		// is finite.
		return std::isfinite(Seconds) && Seconds > 0.0f;
	}
}

FHttpModule& FHttpModule::Get()
{
	// Destroyed at exit, which stops the worker thread before the process's other statics go.
	static FHttpModule Module;
	return Module;
}

FHttpModule::FHttpModule()
	: HttpManager(std::make_unique<FHttpManager>())
{
}

FHttpModule::~FHttpModule()
{
	ShutdownModule();
}

TSharedRef<IHttpRequest, ESPMode::ThreadSafe> FHttpModule::CreateRequest()
{
	ReadConfig();
	return MakeShared<HostEngine::Private::FHttpRequestImpl, ESPMode::ThreadSafe>();
}

void FHttpModule::ReadConfig()
{
	// Read when first needed rather than at load: the engine's ini is layered by then.
	if (bConfigRead || GConfig == nullptr)
	{
		return;
	}
	// Set before the values are applied and never cleared here, so the ini is applied once. A
	// setter called after that keeps its value, while one called earlier is overwritten if the ini
	// has the key.
	bConfigRead = true;
	int32 MaxConnections = 0;
	if (GConfig->GetInt(TEXT("HTTP"), TEXT("HttpMaxConnectionsPerServer"), MaxConnections, GEngineIni))
	{
		SetHttpMaxConnectionsPerServer(MaxConnections);
	}
	float Seconds = 0.f;
	if (GConfig->GetFloat(TEXT("HTTP"), TEXT("HttpTimeout"), Seconds, GEngineIni))
	{
		SetHttpTimeout(Seconds);
	}
	if (GConfig->GetFloat(TEXT("HTTP"), TEXT("HttpConnectionTimeout"), Seconds, GEngineIni))
	{
		SetHttpConnectionTimeout(Seconds);
	}
}

void FHttpModule::SetHttpTimeout(float TimeoutInSeconds)
{
	if (IsUsableTimeout(TimeoutInSeconds))
	{
		HttpTotalTimeout = TimeoutInSeconds;
	}
	else
	{
		UE_LOG(LogHttp, Warning, TEXT("Ignored HTTP timeout %f: timeouts must be finite and positive"), TimeoutInSeconds);
	}
}

void FHttpModule::SetHttpConnectionTimeout(float TimeoutInSeconds)
{
	if (IsUsableTimeout(TimeoutInSeconds))
	{
		HttpConnectionTimeout = TimeoutInSeconds;
	}
	else
	{
		UE_LOG(LogHttp, Warning, TEXT("Ignored HTTP connection timeout %f: timeouts must be finite and positive"), TimeoutInSeconds);
	}
}

void FHttpModule::SetHttpMaxConnectionsPerServer(int32 MaxConnections)
{
	if (MaxConnections < 1)
	{
		UE_LOG(LogHttp, Warning, TEXT("Ignored HTTP connections per server %d: at least one is needed"), MaxConnections);
		return;
	}
	HttpMaxConnectionsPerServer = MaxConnections;
	// Without a transport yet, storing the number is enough, since GetTransport passes it to the
	// constructor.
	if (DefaultTransport)
	{
		DefaultTransport->SetMaxHostConnections(MaxConnections);
	}
}

void FHttpModule::SetTransportForTesting(TSharedPtr<IHttpTransport> Transport)
{
	TestTransport = MoveTemp(Transport);
}

TSharedRef<IHttpTransport> FHttpModule::GetTransport()
{
	// Looked up for each started request, so a change affects later requests; those in progress
	// keep the transport they were given.
	if (TestTransport)
	{
		return TestTransport.ToSharedRef();
	}
	if (!DefaultTransport)
	{
		// Must come before the construction below, so that the ini's connection limit is already
		// in HttpMaxConnectionsPerServer.
		ReadConfig();
		DefaultTransport = MakeShared<HostEngine::Private::FCurlHttpTransport>(HttpMaxConnectionsPerServer).ToSharedPtr();
	}
	return StaticCastSharedRef<IHttpTransport>(DefaultTransport.ToSharedRef());
}

void FHttpModule::ShutdownModule()
{
	// Requests are dropped without their completion delegates being called. Results the worker
	// still pushes before it is joined find no entry.
	HttpManager->AbandonAll();
	if (DefaultTransport)
	{
		// Stopped now even if a request object outlives the module and still holds the transport.
		DefaultTransport->Stop();
		DefaultTransport.Reset();
	}
	TestTransport.Reset();
}
