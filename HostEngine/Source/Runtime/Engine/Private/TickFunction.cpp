/*
 * Decides whether a tick is due in a frame and how much time it covers. Registering settles the
 * enabled state and starts the clock. ConsumeFrame then adds up frame times until the interval is
 * reached, hands out the whole sum and restarts from zero.
 */
#include "Engine/EngineBaseTypes.h"

namespace
{
	// Frame steps are floats; a due tick must not slip a frame because the steps did not add up exactly.
	constexpr double IntervalTolerance = 1e-5;
}

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
	if (bRegistered && bInEnabled && !bEnabled)
	{
		// Time gathered before the tick was disabled is dropped.
		TimeSinceLastTick = 0.0;
	}
	bEnabled = bInEnabled;
	bEnableExplicitlySet = true;
}

bool FTickFunction::IsTickFunctionEnabled() const
{
	return bRegistered || bEnableExplicitlySet ? bEnabled : static_cast<bool>(bStartWithTickEnabled);
}

void FTickFunction::UpdateTickIntervalAndCoolDown(float NewTickInterval)
{
	TickInterval = NewTickInterval;
}

void FTickFunction::RegisterTickFunction()
{
	if (!bCanEverTick || bRegistered)
	{
		return;
	}
	bEnabled = IsTickFunctionEnabled();
	bRegistered = true;
	TimeSinceLastTick = 0.0;
}

void FTickFunction::UnRegisterTickFunction()
{
	bRegistered = false;
}

bool FTickFunction::ConsumeFrame(float DeltaSeconds, float& OutDeltaSeconds)
{
	if (!bRegistered || !bEnabled)
	{
		return false;
	}
	TimeSinceLastTick += DeltaSeconds;
	// With an interval of 0.5 and frames of 0.2, the sums 0.2 and 0.4 wait and the third frame
	// hands out 0.6.
	if (TickInterval > 0.f && TimeSinceLastTick + IntervalTolerance < TickInterval)
	{
		return false;
	}
	OutDeltaSeconds = static_cast<float>(TimeSinceLastTick);
	TimeSinceLastTick = 0.0;
	return true;
}
