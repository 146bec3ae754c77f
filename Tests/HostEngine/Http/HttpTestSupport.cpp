/*
 * Drives HTTP requests to completion from the calling thread: a completion delegate writes into a
 * shared outcome while a loop ticks the HTTP manager until that outcome changes or time runs out.
 * The fixture's teardown then resets the module-wide settings.
 */
#include "HttpTestSupport.h"

#include "HAL/PlatformTime.h"

#include <chrono>

TSharedRef<FHttpOutcome> WatchCompletion(const FHttpRequestRef& Request)
{
	TSharedRef<FHttpOutcome> Outcome = MakeShared<FHttpOutcome>();
	// The lambda holds its own reference to the outcome, so a completion that arrives after the
	// caller has given up still writes to live memory.
	Request->OnProcessRequestComplete().BindLambda([Outcome](FHttpRequestPtr, FHttpResponsePtr Response, bool bConnectedSuccessfully)
	{
		++Outcome->Calls;
		Outcome->bConnectedSuccessfully = bConnectedSuccessfully;
		Outcome->Response = Response;
		Outcome->CalledOn = std::this_thread::get_id();
	});
	return Outcome;
}

bool TickUntil(const TFunction<bool()>& Done, double LimitSeconds)
{
	const double Deadline = FPlatformTime::Seconds() + LimitSeconds;
	while (!Done() && FPlatformTime::Seconds() < Deadline)
	{
		FHttpModule::Get().GetHttpManager().Tick(0.0f);
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	// Asked once more, so a condition met by the last tick counts even if the deadline has passed.
	return Done();
}

FHttpOutcome RunRequest(const FHttpRequestRef& Request, double LimitSeconds)
{
	const TSharedRef<FHttpOutcome> Outcome = WatchCompletion(Request);
	Request->ProcessRequest();
	EXPECT_TRUE(TickUntil([&Outcome] { return Outcome->Calls > 0; }, LimitSeconds)) << "no completion within " << LimitSeconds << " s";
	return *Outcome;
}

FHttpRequestRef MakeRequest(const FString& Verb, const FString& URL)
{
	FHttpRequestRef Request = FHttpModule::Get().CreateRequest();
	Request->SetVerb(Verb);
	Request->SetURL(URL);
	return Request;
}

TArray<uint8> ToBytes(const std::string& Text)
{
	return TArray<uint8>(reinterpret_cast<const uint8*>(Text.data()), static_cast<int32>(Text.size()));
}

void FHttpModuleTest::TearDown()
{
	FHttpModule& Module = FHttpModule::Get();
	Module.GetHttpManager().Flush(EHttpFlushReason::Shutdown);
	Module.SetTransportForTesting(nullptr);
	Module.SetCaBundlePath(FString());
	Module.SetHttpTimeout(30.0f);
	Module.SetHttpConnectionTimeout(10.0f);
}
