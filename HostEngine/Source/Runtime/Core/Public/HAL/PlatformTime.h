#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/** Monotonic timing for measurements; Cycles() counts microseconds and Cycles64() 100-ns ticks. */
struct FPlatformTime
{
	static CORE_API double Seconds();
	static CORE_API uint32 Cycles();
	static CORE_API uint64 Cycles64();
	static constexpr double GetSecondsPerCycle() { return 1e-6; }
	static constexpr double GetSecondsPerCycle64() { return 1e-7; }
	static constexpr float ToMilliseconds(uint32 Cycles) { return float(double(Cycles) * GetSecondsPerCycle() * 1000.0); }
	static constexpr double ToMilliseconds64(uint64 Cycles) { return double(Cycles) * GetSecondsPerCycle64() * 1000.0; }
	static constexpr float ToSeconds(uint32 Cycles) { return float(double(Cycles) * GetSecondsPerCycle()); }
	static constexpr double ToSeconds64(uint64 Cycles) { return double(Cycles) * GetSecondsPerCycle64(); }
	/** Local wall-clock time split into its parts. */
	static CORE_API void SystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec);
	static CORE_API void UtcTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec);
	/** "mm/dd/yy hh:mm:ss" of local time. */
	static CORE_API FString StrTimestamp();
};
