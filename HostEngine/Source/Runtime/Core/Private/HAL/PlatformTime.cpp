/*
 * Reads two clocks for two purposes. Seconds and the cycle counters use the steady clock, which
 * setting the system time doesn't disturb, so only differences between their values mean anything.
 * The calendar methods read the real-time clock and share one helper that splits it into local or
 * UTC fields.
 */
#include "HAL/PlatformTime.h"

#include <chrono>
#include <ctime>

namespace
{
	void SplitTime(bool bLocal, int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
	{
		// One reading supplies both the seconds and the milliseconds, so they belong to the same
		// instant.
		timespec Now{};
		clock_gettime(CLOCK_REALTIME, &Now);
		std::tm Parts{};
		if (bLocal)
		{
			localtime_r(&Now.tv_sec, &Parts);
		}
		else
		{
			gmtime_r(&Now.tv_sec, &Parts);
		}
		// std::tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024. The
		// day of the week needs no shift and starts at 0 for Sunday.
		Year = Parts.tm_year + 1900;
		Month = Parts.tm_mon + 1;
		DayOfWeek = Parts.tm_wday;
		Day = Parts.tm_mday;
		Hour = Parts.tm_hour;
		Min = Parts.tm_min;
		Sec = Parts.tm_sec;
		// Rounds down, so 999999999 ns gives 999 and never 1000.
		MSec = int32(Now.tv_nsec / 1000000);
	}
}

double FPlatformTime::Seconds()
{
	return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

uint32 FPlatformTime::Cycles()
{
	// Microseconds cut to 32 bits wrap about every 71.6 minutes. Unsigned subtraction still gives
	// the right difference across one wrap.
	return uint32(std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

uint64 FPlatformTime::Cycles64()
{
	// Ticks of 100 ns, 10000000 to the second; Cycles counts in microseconds, so the two must not
	// be mixed.
	return uint64(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count() / 100);
}

void FPlatformTime::SystemTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
{
	SplitTime(true, Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
}

void FPlatformTime::UtcTime(int32& Year, int32& Month, int32& DayOfWeek, int32& Day, int32& Hour, int32& Min, int32& Sec, int32& MSec)
{
	SplitTime(false, Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
}

FString FPlatformTime::StrTimestamp()
{
	int32 Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec;
	SystemTime(Year, Month, DayOfWeek, Day, Hour, Min, Sec, MSec);
	// The month comes first: 5 March 2024, 07:08:09 gives "03/05/24 07:08:09".
	return FString::Printf(TEXT("%02d/%02d/%02d %02d:%02d:%02d"), Month, Day, Year % 100, Hour, Min, Sec);
}
