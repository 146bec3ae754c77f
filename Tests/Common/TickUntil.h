#pragma once

#include "CoreMinimal.h"
#include "HAL/PlatformTime.h"
#include "HttpModule.h"
#include "HostEngineLoop.h"

namespace HostTest
{
	/** Wall-clock seconds a wait allows unless told otherwise: generous, for loaded machines and sanitizer builds. */
	constexpr double DefaultWaitSeconds = 20.0;

	/**
	 * Ticks the engine in 1/60 s steps until Done holds; false when MaxSeconds of wall-clock time passed first. Replies
	 * from real sockets and image writes take real time, so the engine sleeps a moment before each tick while they are
	 * in progress.
	 */
	inline bool TickUntil(FHostEngineLoop& Engine, const TFunction<bool()>& Done, double MaxSeconds = DefaultWaitSeconds)
	{
		constexpr float Step = 1.f / 60.f;
		const double Deadline = FPlatformTime::Seconds() + MaxSeconds;
		while (!Done())
		{
			if (FPlatformTime::Seconds() >= Deadline)
			{
				return false;
			}
			// One tick, with the engine loop's own rule for when to sleep first.
			Engine.TickUntil([]() { return false; }, Step, Step, 0.002f);
		}
		return true;
	}

	/** Ticks until the HTTP layer has no request in progress. */
	inline bool DrainHttp(FHostEngineLoop& Engine, double MaxSeconds = DefaultWaitSeconds)
	{
		return TickUntil(Engine, []() { return FHttpModule::Get().GetHttpManager().GetNumRequestsInProgress() == 0; }, MaxSeconds);
	}
}
