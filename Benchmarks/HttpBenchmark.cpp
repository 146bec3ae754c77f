// One request through the HTTP module (worker thread, completion delivered by Tick) against the anchor: the
// same request with a reused libcurl easy handle on the calling thread. Both reuse one loopback connection.
#include "HttpModule.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>

#include <cstdio>
#include <map>
#include <string>
#include <thread>

namespace
{
	class FLoopbackServer
	{
	public:
		FLoopbackServer()
		{
			Server.set_tcp_nodelay(true);
			Server.Get("/ping", [](const httplib::Request&, httplib::Response& Res) { Res.set_content("pong", "text/plain"); });
			Port = Server.bind_to_any_port("127.0.0.1");
			Thread = std::thread([this] { Server.listen_after_bind(); });
			while (!Server.is_running())
			{
				std::this_thread::yield();
			}
		}

		~FLoopbackServer()
		{
			Server.stop();
			Thread.join();
		}

		std::string URL() const { return "http://127.0.0.1:" + std::to_string(Port) + "/ping"; }

	private:
		httplib::Server Server;
		int Port = 0;
		std::thread Thread;
	};

	FLoopbackServer* GServer = nullptr;

	size_t Discard(char*, size_t Size, size_t Count, void*)
	{
		return Size * Count;
	}

	void HttpModuleRequest(benchmark::State& State)
	{
		const FString URL(GServer->URL());
		FHttpManager& Manager = FHttpModule::Get().GetHttpManager();
		for (auto _ : State)
		{
			const FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
			Request->SetURL(URL);
			bool bDone = false;
			bool bOk = false;
			Request->OnProcessRequestComplete().BindLambda([&](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnected)
			{
				bOk = bConnected && Response && Response->GetResponseCode() == 200;
				bDone = true;
			});
			Request->ProcessRequest();
			while (!bDone)
			{
				Manager.Tick(0.0f);
				// Idles until the reply is in rather than spinning against the worker and the server on a busy machine.
				if (!bDone)
				{
					Manager.WaitForResults(0.01f);
				}
			}
			if (!bOk)
			{
				State.SkipWithError("request failed");
				break;
			}
		}
	}
	BENCHMARK(HttpModuleRequest)->UseRealTime();

	void RawCurlEasyRequest(benchmark::State& State)
	{
		CURL* Easy = curl_easy_init();
		const std::string URL = GServer->URL();
		curl_easy_setopt(Easy, CURLOPT_URL, URL.c_str());
		curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &Discard);
		curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
		for (auto _ : State)
		{
			long Code = 0;
			if (curl_easy_perform(Easy) != CURLE_OK || curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &Code) != CURLE_OK || Code != 200)
			{
				State.SkipWithError("request failed");
				break;
			}
		}
		curl_easy_cleanup(Easy);
	}
	BENCHMARK(RawCurlEasyRequest)->UseRealTime();
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	curl_global_init(CURL_GLOBAL_DEFAULT);
	{
		FLoopbackServer Server;
		GServer = &Server;
		FRatioReporter Reporter;
		Reporter.PrintRatio("HttpModuleRequest", "RawCurlEasyRequest", "HTTP module request / raw libcurl easy request", 2.0);
		// Closes the module's pooled connection, so the server's keep-alive worker ends at once.
		FHttpModule::Get().ShutdownModule();
		GServer = nullptr;
	}
	benchmark::Shutdown();
	return 0;
}
