// Waiting on requests the way the game thread does: tick, sleep a little, give up after a bound.
#pragma once

#include "HttpModule.h"
#include "ScriptedHttpTransport.h"

#include <gtest/gtest.h>

#include <thread>

/** What a request's completion delegate saw. */
struct FHttpOutcome
{
	int32 Calls = 0;
	bool bConnectedSuccessfully = false;
	FHttpResponsePtr Response;
	std::thread::id CalledOn;
};

/** Binds the completion delegate to record into the returned outcome. */
TSharedRef<FHttpOutcome> WatchCompletion(const FHttpRequestRef& Request);

/** Ticks the HTTP manager until Done or the limit. */
bool TickUntil(const TFunction<bool()>& Done, double LimitSeconds = 10.0);

/** Processes the request and ticks until its completion arrives. */
FHttpOutcome RunRequest(const FHttpRequestRef& Request, double LimitSeconds = 10.0);

FHttpRequestRef MakeRequest(const FString& Verb, const FString& URL);

TArray<uint8> ToBytes(const std::string& Text);

/** Restores the module's settings that tests change: transport, CA bundle, timeouts. */
class FHttpModuleTest : public ::testing::Test
{
protected:
	void TearDown() override;
};
