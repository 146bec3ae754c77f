#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Misc/Timespan.h"

enum class EDayOfWeek { Monday = 0, Tuesday, Wednesday, Thursday, Friday, Saturday, Sunday };

enum class EMonthOfYear { January = 1, February, March, April, May, June, July, August, September, October, November, December };

/** Calendar date and time in 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic Gregorian). */
struct FDateTime
{
	constexpr FDateTime() = default;
	explicit constexpr FDateTime(int64 InTicks) : Ticks(InTicks) {}
	/** Out-of-range parts give MinValue(); check with Validate first when the parts come from outside. */
	CORE_API FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour = 0, int32 Minute = 0, int32 Second = 0, int32 Millisecond = 0);

	/** Local time; see HostEngine::SetDateTimeNowOverride for tests. */
	static CORE_API FDateTime Now();
	static CORE_API FDateTime UtcNow();
	static FDateTime Today() { return Now().GetDate(); }
	static constexpr FDateTime MinValue() { return FDateTime(0); }
	static constexpr FDateTime MaxValue() { return FDateTime(3652059 * ETimespan::TicksPerDay - 1); }

	static CORE_API int32 DaysInMonth(int32 Year, int32 Month);
	static CORE_API int32 DaysInYear(int32 Year);
	static CORE_API bool IsLeapYear(int32 Year);
	static CORE_API bool Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond);
	static FDateTime FromUnixTimestamp(int64 UnixTime) { return FDateTime(UnixEpochTicks + UnixTime * ETimespan::TicksPerSecond); }
	static FDateTime FromJulianDay(double JulianDay) { return FDateTime(int64((JulianDay - 1721425.5) * ETimespan::TicksPerDay)); }

	/** Reads the engine's own ToString layout, "yyyy.mm.dd-hh.mm.ss[.fff]" (also with '-' or ':' separators). */
	static CORE_API bool Parse(const FString& DateTimeString, FDateTime& OutDateTime);
	/** Reads "yyyy-mm-dd[Thh:mm[:ss[.fff]]][Z|+hh:mm|-hh:mm]"; a zone offset is applied, giving UTC. */
	static CORE_API bool ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime);
	/** Reads RFC 1123 ("Sun, 06 Nov 1994 08:49:37 GMT"), RFC 850 and asctime dates. */
	static CORE_API bool ParseHttpDate(const FString& HttpDate, FDateTime& OutDateTime);

	constexpr int64 GetTicks() const { return Ticks; }
	constexpr FDateTime GetDate() const { return FDateTime(Ticks - Ticks % ETimespan::TicksPerDay); }
	CORE_API void GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const;
	CORE_API int32 GetYear() const;
	CORE_API int32 GetMonth() const;
	EMonthOfYear GetMonthOfYear() const { return EMonthOfYear(GetMonth()); }
	CORE_API int32 GetDay() const;
	CORE_API EDayOfWeek GetDayOfWeek() const;
	CORE_API int32 GetDayOfYear() const;
	constexpr int32 GetHour() const { return int32((Ticks / ETimespan::TicksPerHour) % 24); }
	constexpr int32 GetHour12() const { return GetHour() % 12 == 0 ? 12 : GetHour() % 12; }
	constexpr int32 GetMinute() const { return int32((Ticks / ETimespan::TicksPerMinute) % 60); }
	constexpr int32 GetSecond() const { return int32((Ticks / ETimespan::TicksPerSecond) % 60); }
	constexpr int32 GetMillisecond() const { return int32((Ticks / ETimespan::TicksPerMillisecond) % 1000); }
	constexpr FTimespan GetTimeOfDay() const { return FTimespan(Ticks % ETimespan::TicksPerDay); }
	constexpr bool IsMorning() const { return GetHour() < 12; }
	constexpr bool IsAfternoon() const { return GetHour() >= 12; }
	constexpr int64 ToUnixTimestamp() const { return (Ticks - UnixEpochTicks) / ETimespan::TicksPerSecond; }
	double ToUnixTimestampDecimal() const { return double(Ticks - UnixEpochTicks) / ETimespan::TicksPerSecond; }
	double GetJulianDay() const { return 1721425.5 + double(Ticks) / ETimespan::TicksPerDay; }

	/** "Thu, 17 Dec 2026 02:14:26 GMT"; the value is taken as UTC. */
	CORE_API FString ToHttpDate() const;
	/** "2026-12-17T02:14:26.000Z". */
	CORE_API FString ToIso8601() const;
	/** "2026.12.17-02.14.26". */
	CORE_API FString ToString() const;
	/**
	 * Formats with %a %A (weekday), %w (weekday number, Monday 0), %b %B (month name), %m (month), %d (day), %e (day, unpadded),
	 * %y %Y (year), %j (day of year, 3 digits), %H (24h hour), %I %h (12h hour), %l (12h hour, unpadded), %M (minute),
	 * %S (second), %s (milliseconds), %p %P (AM/PM, am/pm) and %%.
	 */
	CORE_API FString ToString(const TCHAR* Format) const;

	constexpr FDateTime operator+(const FTimespan& Other) const { return FDateTime(Ticks + Other.GetTicks()); }
	constexpr FDateTime operator-(const FTimespan& Other) const { return FDateTime(Ticks - Other.GetTicks()); }
	constexpr FTimespan operator-(const FDateTime& Other) const { return FTimespan(Ticks - Other.Ticks); }
	FDateTime& operator+=(const FTimespan& Other) { Ticks += Other.GetTicks(); return *this; }
	FDateTime& operator-=(const FTimespan& Other) { Ticks -= Other.GetTicks(); return *this; }
	constexpr auto operator<=>(const FDateTime&) const = default;

private:
	static constexpr int64 UnixEpochTicks = 621355968000000000;

	int64 Ticks = 0;
};

inline uint32 GetTypeHash(const FDateTime& DateTime) { return uint32(DateTime.GetTicks() ^ (DateTime.GetTicks() >> 32)); }
