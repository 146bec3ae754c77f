/*
 * Drives tickers by hand with fixed time steps and counts their calls, then checks the shared core
 * ticker through the engine loop. A callback's return value decides whether it stays registered.
 * The local tickers are independent of the core one, so those tests need no engine.
 */
#include "Containers/Ticker.h"
#include "EngineFixture.h"
#include "EngineTestTypes.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Ticker, RunsAfterItsDelayAndAgainWhileItAsks)
{
	FTSTicker Ticker;
	std::vector<float> Calls;
	int32 Remaining = 3;
	Ticker.AddTicker(TEXT("Repeat"), 0.5f, [&](float DeltaTime) {
		Calls.push_back(DeltaTime);
		// Remaining goes 3, 2, 1, 0, so the third call returns false and ends the ticker.
		return --Remaining > 0;
	});
	Ticker.Tick(0.25f);
	EXPECT_TRUE(Calls.empty());
	// With the tick above this makes 2.25 seconds, enough for a fourth call at 2.0 if the ticker
	// had stayed.
	for (int32 Index = 0; Index < 8; ++Index)
	{
		Ticker.Tick(0.25f);
	}
	// At 0.5, 1.0 and 1.5; then it asked to stop.
	EXPECT_EQ(Calls.size(), 3u);
	EXPECT_EQ(Ticker.Num(), 0);
}

TEST(Ticker, ATickerAddedWhileTickingWaitsForTheNextTick)
{
	FTSTicker Ticker;
	std::vector<FString> Calls;
	Ticker.AddTicker(TEXT("Outer"), 0.f, [&](float) {
		Calls.push_back(TEXT("outer"));
		Ticker.AddTicker(TEXT("Inner"), 0.f, [&](float) {
			Calls.push_back(TEXT("inner"));
			return false;
		});
		return false;
	});
	Ticker.Tick(0.f);
	EXPECT_EQ(Calls, std::vector<FString>({TEXT("outer")}));
	Ticker.Tick(0.f);
	EXPECT_EQ(Calls, std::vector<FString>({TEXT("outer"), TEXT("inner")}));
}

TEST(Ticker, ARemovedTickerNeverRunsAgainEvenFromInsideItself)
{
	FTSTicker Ticker;
	int32 RemovedCalls = 0;
	int32 SelfCalls = 0;
	const FTSTicker::FDelegateHandle Removed = Ticker.AddTicker(TEXT("Removed"), 0.f, [&](float) { ++RemovedCalls; return true; });
	FTSTicker::FDelegateHandle Self;
	// Self is captured by reference because the handle is assigned after the lambda has been made.
	Self = Ticker.AddTicker(TEXT("Self"), 0.f, [&](float) {
		++SelfCalls;
		FTSTicker::RemoveTicker(Self);
		// Returning true asks for another call, so the removal alone has to stop it.
		return true;
	});
	FTSTicker::RemoveTicker(Removed);
	Ticker.Tick(0.f);
	Ticker.Tick(0.f);
	EXPECT_EQ(RemovedCalls, 0);
	EXPECT_EQ(SelfCalls, 1);
	// Removing a handle a second time must be harmless.
	FTSTicker::RemoveTicker(Removed);
}

class FCoreTickerTest : public FEngineFixture
{
};

TEST_F(FCoreTickerTest, TheEngineLoopRunsItOnItsNextTickAndSkipsAGoneObject)
{
	UTimerTestTarget* Kept = NewObject<UTimerTestTarget>();
	// The root reference carries Kept through the collection; a weak lambda does not keep its
	// object alive, so Gone is collected.
	Kept->AddToRoot();
	UTimerTestTarget* Gone = NewObject<UTimerTestTarget>();
	int32 KeptCalls = 0;
	int32 GoneCalls = 0;
	FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(Kept, [&](float) { ++KeptCalls; return false; }));
	FTSTicker::GetCoreTicker().AddTicker(FTickerDelegate::CreateWeakLambda(Gone, [&](float) { ++GoneCalls; return false; }));
	CollectGarbage();
	EXPECT_EQ(KeptCalls, 0);
	Engine.Tick(1.f / 60.f);
	EXPECT_EQ(KeptCalls, 1);
	EXPECT_EQ(GoneCalls, 0);
	Kept->RemoveFromRoot();
}
