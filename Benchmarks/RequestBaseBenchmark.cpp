// One guest-token call through the SDK's request base to the local service, from Activate to the outcome on the
// game thread, against the anchor: the same POST with a reused libcurl easy handle on the calling thread.
#include "HttpModule.h"
#include "HostEngineLoop.h"
#include "Misc/HostEnginePaths.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneLocal/LocalService.h"
#include "RatioReporter.h"
#include "UObject/Package.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <string>

namespace
{
	QuorvaneLocal::LocalService* GService = nullptr;
	FHostEngineLoop* GEngineLoop = nullptr;

	size_t Discard(char*, size_t Size, size_t Count, void*)
	{
		return Size * Count;
	}

	void RequestBaseGuestCall(benchmark::State& State)
	{
		for (auto _ : State)
		{
			UQuorvaneRequestCommonBase* Request = NewObject<UQuorvaneRequestCommonBase>(GetTransientPackage());
			Request->AddToRoot();
			FQuorvaneAuthParams Credentials;
			Credentials.bIncludeSessionToken = false;
			Request->SetPetitionParameters(FPetitionParameters::Create(Credentials, FRouteExtensionAPI::Create(FRouteExtensionAPI::EAPIR_Guest), nullptr));
			Request->Activate();
			while (Request->IsRooted())
			{
				GEngineLoop->Tick(0.f);
				// Idles until the reply is in, as the engine loop does between frames, rather than spinning: a spinning
				// game thread takes the core the HTTP worker and the server need on a busy machine.
				if (Request->IsRooted())
				{
					FHttpModule::Get().GetHttpManager().WaitForResults(0.01f);
				}
			}
		}
	}
	BENCHMARK(RequestBaseGuestCall)->UseRealTime();

	void RawCurlGuestCall(benchmark::State& State)
	{
		CURL* Easy = curl_easy_init();
		const std::string URL = GService->ApiRoot() + "/guest";
		const std::string Key = "Apikey: " + GService->ApiKeys().front();
		curl_slist* Headers = nullptr;
		Headers = curl_slist_append(Headers, "Content-Type: application/json");
		Headers = curl_slist_append(Headers, Key.c_str());
		curl_easy_setopt(Easy, CURLOPT_URL, URL.c_str());
		curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, Headers);
		curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, "{}");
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
		curl_slist_free_all(Headers);
		curl_easy_cleanup(Easy);
	}
	BENCHMARK(RawCurlGuestCall)->UseRealTime();
}

int main(int argc, char** argv)
{
	benchmark::Initialize(&argc, argv);
	if (benchmark::ReportUnrecognizedArguments(argc, argv))
	{
		return 1;
	}
	curl_global_init(CURL_GLOBAL_DEFAULT);

	QuorvaneLocal::LocalService Service(QuorvaneLocal::ServiceOptions{});
	std::string Error;
	if (!Service.Start(&Error))
	{
		std::fprintf(stderr, "local service: %s\n", Error.c_str());
		return 1;
	}
	HostEngine::FScopedTempProjectDir Project;
	FHostEngineLoop Engine;
	FHostEngineParams Params;
	Params.ProjectDir = Project.GetDir();
	Params.Modules.Add(TEXT("QuorvaneSDK"));
	if (!Engine.Init(Params))
	{
		return 1;
	}
	UQuorvaneSDKSettings::ApiRootURL = Service.ApiRoot().c_str();
	GetMutableDefault<UQuorvaneSDKSettings>()->ProjectApiKey = Service.ApiKeys().front().c_str();
	GService = &Service;
	GEngineLoop = &Engine;

	FRatioReporter Reporter;
	Reporter.PrintRatio("RequestBaseGuestCall", "RawCurlGuestCall", "Request base call / raw libcurl call", 2.0);
	Engine.Exit();
	Service.Stop();
	benchmark::Shutdown();
	return 0;
}
