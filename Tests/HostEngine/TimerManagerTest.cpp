/*
 * Checks the timer manager by ticking it with chosen steps and comparing call counts and order
 * with hand-computed deadlines. Most tests use a local manager, whose time moves only through
 * Tick. The fixture tests use the game world's manager, which the engine loop advances, and add
 * object lifetime and pausing. The steps are mostly binary fractions such as 0.125, so the sums
 * are exact and a timer due right at the end of a tick must fire in it.
 */
#include "EngineFixture.h"
#include "EngineTestTypes.h"
#include "TimerManager.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
	struct FTimerCase
	{
		const char* Name;
		float Rate;
		bool bLoop;
		// A negative value means no separate first delay: the first call then comes after one
		// Rate. Zero is a real delay and fires on the next tick.
		float FirstDelay;
		std::vector<float> Ticks;
		/** Calls counted after each tick. */
		std::vector<int32> Calls;
	};
}

TEST(TimerManager, FiresAtExactDeadlinesWhateverTheTickSizes)
{
	const FTimerCase Cases[] = {
		{"one-shot fires once", 1.f, false, -1.f, {0.5f, 0.5f, 5.f}, {0, 1, 1}},
		{"looping without first delay waits one rate", 0.5f, true, -1.f, {0.25f, 0.25f, 0.25f, 0.25f}, {0, 1, 1, 2}},
		// A drifting clock (next = now + rate) would miss the 1.5 deadline at the third tick.
		{"first delay then rate, uneven ticks", 1.f, true, 0.5f, {0.375f, 0.25f, 0.875f, 2.5f, 0.125f}, {0, 1, 2, 4, 4}},
		{"several periods in one tick fire once each", 0.25f, true, -1.f, {1.f, 0.125f, 0.125f}, {4, 4, 5}},
		{"zero first delay fires on the next tick", 1.f, true, 0.f, {0.001f, 0.5f, 0.499f}, {1, 1, 2}},
		{"non-positive rate sets nothing", 0.f, true, -1.f, {10.f}, {0}},
	};
	for (const FTimerCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FTimerManager Timers;
		FTimerHandle Handle;
		int32 Calls = 0;
		Timers.SetTimer(Handle, [&Calls] { ++Calls; }, Case.Rate, Case.bLoop, Case.FirstDelay);
		// A timer that was not set leaves its handle invalid.
		EXPECT_EQ(Handle.IsValid(), Case.Rate > 0.f);
		for (size_t Index = 0; Index < Case.Ticks.size(); ++Index)
		{
			Timers.Tick(Case.Ticks[Index]);
			EXPECT_EQ(Calls, Case.Calls[Index]) << "after tick " << Index;
		}
	}
}

TEST(TimerManager, DueTimersFireInDeadlineOrderAcrossTimers)
{
	FTimerManager Timers;
	FString Order;
	FTimerHandle A, B, C;
	Timers.SetTimer(A, [&Order] { Order += TEXT("A"); }, 1.f, true);
	Timers.SetTimer(B, [&Order] { Order += TEXT("B"); }, 1.5f, true);
	// The first delay replaces the rate for the first call, so this one-shot fires at 2.75 and not
	// at 0.25.
	Timers.SetTimer(C, [&Order] { Order += TEXT("C"); }, 0.25f, false, 2.75f);
	Timers.Tick(3.f);
	// Deadlines A 1, B 1.5, A 2, C 2.75, then A 3 and B 3 in the order they were set.
	EXPECT_EQ(Order, FString(TEXT("ABACAB")));
}

TEST(TimerManager, TimerClearsItselfInsideItsCallback)
{
	FTimerManager Timers;
	FTimerHandle Handle;
	int32 Calls = 0;
	// Five deadlines fall into the 5 second tick. The clear in the second call must drop the
	// remaining three, and it resets the handle as well.
	Timers.SetTimer(Handle, [&] { if (++Calls == 2) { Timers.ClearTimer(Handle); } }, 1.f, true);
	Timers.Tick(5.f);
	EXPECT_EQ(Calls, 2);
	EXPECT_FALSE(Handle.IsValid());
	Timers.Tick(5.f);
	EXPECT_EQ(Calls, 2);
	EXPECT_EQ(Timers.GetNumTimers(), 0);
}

TEST(TimerManager, TimerSetInsideACallbackWaitsForTheEndOfTheTick)
{
	FTimerManager Timers;
	FTimerHandle First, Second;
	int32 SecondCalls = 0;
	bool bPendingInside = false;
	Timers.SetTimer(First, [&]
		{
			Timers.SetTimer(Second, [&SecondCalls] { ++SecondCalls; }, 0.5f, false);
			bPendingInside = Timers.IsTimerPending(Second);
		}, 1.f, false);
	// First fires for its deadline at 1, inside a tick that ends at 3. Second counts its 0.5
	// seconds from 3, not from 1, so it is still whole after the tick.
	Timers.Tick(3.f);
	EXPECT_TRUE(bPendingInside);
	EXPECT_EQ(SecondCalls, 0);
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Second), 0.5f);
	Timers.Tick(0.5f);
	EXPECT_EQ(SecondCalls, 1);
}

TEST(TimerManager, PausedTimerKeepsItsRemainingTime)
{
	FTimerManager Timers;
	FTimerHandle Handle;
	int32 Calls = 0;
	Timers.SetTimer(Handle, [&Calls] { ++Calls; }, 1.f, true);
	Timers.Tick(0.25f);
	Timers.PauseTimer(Handle);
	EXPECT_TRUE(Timers.IsTimerPaused(Handle));
	// A paused timer still exists but does not count as active.
	EXPECT_FALSE(Timers.IsTimerActive(Handle));
	EXPECT_TRUE(Timers.TimerExists(Handle));
	// Ten seconds pass while paused; the 0.25 elapsed and 0.75 remaining must not move.
	Timers.Tick(10.f);
	EXPECT_EQ(Calls, 0);
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 0.75f);
	EXPECT_FLOAT_EQ(Timers.GetTimerElapsed(Handle), 0.25f);

	Timers.UnPauseTimer(Handle);
	EXPECT_TRUE(Timers.IsTimerActive(Handle));
	// 0.5 of the remaining 0.75 seconds pass here, so the call comes with the next 0.25.
	Timers.Tick(0.5f);
	EXPECT_EQ(Calls, 0);
	Timers.Tick(0.25f);
	EXPECT_EQ(Calls, 1);
	EXPECT_FLOAT_EQ(Timers.GetTimerRemaining(Handle), 1.f);
	EXPECT_FLOAT_EQ(Timers.GetTimerRate(Handle), 1.f);
}

TEST(TimerManager, SetTimerForNextTickFiresOnceOnTheNextTick)
{
	FTimerManager Timers;
	int32 Calls = 0;
	const FTimerHandle Handle = Timers.SetTimerForNextTick([&Calls] { ++Calls; });
	EXPECT_TRUE(Timers.TimerExists(Handle));
	Timers.Tick(0.001f);
	// A second tick shows that the timer does not repeat.
	Timers.Tick(1.f);
	EXPECT_EQ(Calls, 1);
	EXPECT_FALSE(Timers.TimerExists(Handle));
}

TEST(TimerManager, QueriesOfUnknownTimersReportNoTimer)
{
	FTimerManager Timers;
	FTimerHandle Never;
	EXPECT_FALSE(Timers.TimerExists(Never));
	EXPECT_FALSE(Timers.IsTimerActive(Never));
	// -1 tells "no timer" apart from 0, which a timer that is due could report.
	EXPECT_EQ(Timers.GetTimerRemaining(Never), -1.f);
	EXPECT_EQ(Timers.GetTimerElapsed(Never), -1.f);
	EXPECT_EQ(Timers.GetTimerRate(Never), -1.f);
	// Calls with a handle that was never set must do nothing.
	Timers.ClearTimer(Never);
	Timers.PauseTimer(Never);
	Timers.UnPauseTimer(Never);
}

using FTimerObjectTest = FEngineFixture;

TEST_F(FTimerObjectTest, TimersOfADestroyedObjectAreDroppedUncalled)
{
	FTimerManager& Timers = GetGameWorld()->GetTimerManager();
	UTimerTestTarget* Doomed = NewObject<UTimerTestTarget>(GetGameWorld());
	UTimerTestTarget* Survivor = NewObject<UTimerTestTarget>(GetGameWorld());
	// Nothing else is sure to keep the object through the collection below, as a timer is not
	// relied on to hold its target.
	Survivor->AddToRoot();
	FTimerHandle DoomedHandle, SurvivorHandle;
	Timers.SetTimer(DoomedHandle, Doomed, &UTimerTestTarget::OnTimer, 1.f, true);
	Timers.SetTimer(SurvivorHandle, Survivor, &UTimerTestTarget::OnTimer, 1.f, true);

	// Marking the object lets the collection destroy it although its timer is still looping.
	Doomed->MarkAsGarbage();
	CollectGarbage();
	EXPECT_FALSE(Timers.TimerExists(DoomedHandle));
	// Four steps of 0.5 reach the deadlines at 1 and 2.
	Engine.RunFor(2.f, 0.5f);
	EXPECT_EQ(Survivor->Calls, 2);

	Timers.ClearAllTimersForObject(Survivor);
	EXPECT_FALSE(Timers.TimerExists(SurvivorHandle));
	Engine.RunFor(2.f, 0.5f);
	EXPECT_EQ(Survivor->Calls, 2);
	Survivor->RemoveFromRoot();
}

TEST_F(FTimerObjectTest, WorldClockFollowsTheEngineTick)
{
	UWorld* World = GetGameWorld();
	int32 Calls = 0;
	FTimerHandle Handle;
	World->GetTimerManager().SetTimer(Handle, FTimerDelegate::CreateLambda([&Calls] { ++Calls; }), 0.5f, true);
	// Eight steps of 0.125 add up to exactly 1, with timer deadlines at 0.5 and 1.
	Engine.RunFor(1.f, 0.125f);
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), 1.0);
	EXPECT_FLOAT_EQ(World->GetDeltaSeconds(), 0.125f);
	EXPECT_EQ(Calls, 2);

	// Paused worlds keep real time but stop game time and timers.
	World->SetPaused(true);
	// Real time goes on from 1 to 2 while game time stays at 1 and the call count at 2.
	Engine.RunFor(1.f, 0.125f);
	EXPECT_DOUBLE_EQ(World->GetTimeSeconds(), 1.0);
	EXPECT_DOUBLE_EQ(World->GetRealTimeSeconds(), 2.0);
	EXPECT_EQ(Calls, 2);
}
