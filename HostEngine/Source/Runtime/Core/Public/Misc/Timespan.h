/*
 * Represents a duration as one signed 64-bit tick count, from which every part and total is
 * computed on demand. The constructors that take parts go through Assemble and the From functions
 * through FromUnits, both scaling by the ETimespan constants. Arithmetic and comparison work
 * directly on the ticks, so equal durations compare equal however they were built.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

namespace ETimespan
{
	inline constexpr int64 TicksPerMicrosecond = 10;
	inline constexpr int64 TicksPerMillisecond = 10000;
	inline constexpr int64 TicksPerSecond = 10000000;
	inline constexpr int64 TicksPerMinute = 600000000;
	inline constexpr int64 TicksPerHour = 36000000000;
	inline constexpr int64 TicksPerDay = 864000000000;
	inline constexpr int64 TicksPerWeek = 6048000000000;
	/* Counts 365 days, so leap days are not included. */
	inline constexpr int64 TicksPerYear = 365 * TicksPerDay;
	inline constexpr int64 NanosecondsPerTick = 100;
	inline constexpr int64 MaxTicks = 9223372036854775807;
	/* Written as a subtraction because 9223372036854775808 doesn't fit in int64, so the minimum
	   can't be formed by negating a literal. */
	inline constexpr int64 MinTicks = -9223372036854775807 - 1;
}

/** Time interval in 100-nanosecond ticks. */
struct FTimespan
{
	constexpr FTimespan() = default;
	/* Explicit, so that a bare integer isn't silently taken as a tick count. */
	explicit constexpr FTimespan(int64 InTicks) : Ticks(InTicks) {}
	constexpr FTimespan(int32 Hours, int32 Minutes, int32 Seconds) : Ticks(Assemble(0, Hours, Minutes, Seconds, 0)) {}
	constexpr FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds) : Ticks(Assemble(Days, Hours, Minutes, Seconds, 0)) {}
	constexpr FTimespan(int32 Days, int32 Hours, int32 Minutes, int32 Seconds, int32 FractionNano)
		: Ticks(Assemble(Days, Hours, Minutes, Seconds, FractionNano))
	{
	}

	static constexpr FTimespan Zero() { return FTimespan(0); }
	static constexpr FTimespan MaxValue() { return FTimespan(ETimespan::MaxTicks); }
	static constexpr FTimespan MinValue() { return FTimespan(ETimespan::MinTicks); }
	static FTimespan FromDays(double Days) { return FromUnits(Days, ETimespan::TicksPerDay); }
	static FTimespan FromHours(double Hours) { return FromUnits(Hours, ETimespan::TicksPerHour); }
	static FTimespan FromMinutes(double Minutes) { return FromUnits(Minutes, ETimespan::TicksPerMinute); }
	static FTimespan FromSeconds(double Seconds) { return FromUnits(Seconds, ETimespan::TicksPerSecond); }
	static FTimespan FromMilliseconds(double Milliseconds) { return FromUnits(Milliseconds, ETimespan::TicksPerMillisecond); }
	static FTimespan FromMicroseconds(double Microseconds) { return FromUnits(Microseconds, ETimespan::TicksPerMicrosecond); }

	constexpr int64 GetTicks() const { return Ticks; }
	/* The parts come from integer division, which truncates toward zero, so each part of a
	   negative span is negative or zero: minus 90 minutes gives -1 from GetHours and -30 from
	   GetMinutes. */
	constexpr int32 GetDays() const { return int32(Ticks / ETimespan::TicksPerDay); }
	constexpr int32 GetHours() const { return int32((Ticks / ETimespan::TicksPerHour) % 24); }
	constexpr int32 GetMinutes() const { return int32((Ticks / ETimespan::TicksPerMinute) % 60); }
	constexpr int32 GetSeconds() const { return int32((Ticks / ETimespan::TicksPerSecond) % 60); }
	/* The fraction getters each express the whole sub-second remainder in their own unit rather
	   than successive digits: for 1.5 seconds they give 500 milliseconds, 500000 microseconds and
	   500000000 nanoseconds. The largest nanosecond result, 999999900, still fits in int32. */
	constexpr int32 GetFractionMilli() const { return int32((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMillisecond); }
	constexpr int32 GetFractionMicro() const { return int32((Ticks % ETimespan::TicksPerSecond) / ETimespan::TicksPerMicrosecond); }
	constexpr int32 GetFractionNano() const { return int32((Ticks % ETimespan::TicksPerSecond) * ETimespan::NanosecondsPerTick); }
	constexpr int32 GetFractionTicks() const { return int32(Ticks % ETimespan::TicksPerSecond); }
	constexpr double GetTotalDays() const { return double(Ticks) / ETimespan::TicksPerDay; }
	constexpr double GetTotalHours() const { return double(Ticks) / ETimespan::TicksPerHour; }
	constexpr double GetTotalMinutes() const { return double(Ticks) / ETimespan::TicksPerMinute; }
	constexpr double GetTotalSeconds() const { return double(Ticks) / ETimespan::TicksPerSecond; }
	constexpr double GetTotalMilliseconds() const { return double(Ticks) / ETimespan::TicksPerMillisecond; }
	constexpr double GetTotalMicroseconds() const { return double(Ticks) / ETimespan::TicksPerMicrosecond; }
	/* The span must not be MinValue(), since its magnitude is one more than int64 can hold; the
	   unary minus has the same limit. */
	constexpr FTimespan GetDuration() const { return FTimespan(Ticks >= 0 ? Ticks : -Ticks); }
	constexpr bool IsZero() const { return Ticks == 0; }

	constexpr FTimespan operator+(const FTimespan& Other) const { return FTimespan(Ticks + Other.Ticks); }
	constexpr FTimespan operator-(const FTimespan& Other) const { return FTimespan(Ticks - Other.Ticks); }
	constexpr FTimespan operator-() const { return FTimespan(-Ticks); }
	/* Scaling goes through double, which holds whole ticks exactly up to 2^53 (about 28 years);
	   longer spans can lose their lowest ticks. The result is truncated toward zero and has to fit
	   in int64. */
	FTimespan operator*(double Scalar) const { return FTimespan(int64(double(Ticks) * Scalar)); }
	FTimespan operator/(double Scalar) const { return FTimespan(int64(double(Ticks) / Scalar)); }
	/* Other must not be zero. The remainder takes the sign of the left operand. */
	constexpr FTimespan operator%(const FTimespan& Other) const { return FTimespan(Ticks % Other.Ticks); }
	FTimespan& operator+=(const FTimespan& Other) { Ticks += Other.Ticks; return *this; }
	FTimespan& operator-=(const FTimespan& Other) { Ticks -= Other.Ticks; return *this; }
	FTimespan& operator*=(double Scalar) { return *this = *this * Scalar; }
	/* Defaulting this also provides ==, and both compare the tick counts, so negative spans order
	   before zero. */
	constexpr auto operator<=>(const FTimespan&) const = default;

	/** "+[d.]hh:mm:ss.fff": days shown only when non-zero. */
	CORE_API FString ToString() const;
	/**
	 * Formats with %d (days), %D (days, 8 digits), %h, %m, %s (two digits each), %f (milliseconds), %u (microseconds),
	 * %n (nanoseconds) and %% ; the result starts with the sign.
	 */
	CORE_API FString ToString(const TCHAR* Format) const;
	/** Reads "[-][d.]hh:mm:ss[.fff]" as ToString writes it; false on anything else. */
	static CORE_API bool Parse(const FString& TimespanString, FTimespan& OutTimespan);

private:
	static constexpr int64 Assemble(int64 Days, int64 Hours, int64 Minutes, int64 Seconds, int64 FractionNano)
	{
		/* Parts needn't be in their usual range, as they are just summed: 90 minutes gives the
		   same ticks as 1 hour 30. The int64 parameters widen the callers' int32 values before
		   multiplying. For 1 day 02:03:04, ((1 * 24 + 2) * 60 + 3) * 60 is 93780 seconds, and
		   adding 4 gives 93784 seconds or 937840000000 ticks. FractionNano loses anything below
		   100 ns, so 250 adds 2 ticks. */
		return ((Days * 24 + Hours) * 60 + Minutes) * 60 * ETimespan::TicksPerSecond + Seconds * ETimespan::TicksPerSecond
			+ FractionNano / ETimespan::NanosecondsPerTick;
	}
	static CORE_API FTimespan FromUnits(double Value, int64 TicksPerUnit);

	int64 Ticks = 0;
};

inline FTimespan operator*(double Scalar, const FTimespan& Timespan) { return Timespan * Scalar; }
/* Folds the upper 32 bits into the lower ones, so spans that differ only in the upper half still
   hash differently. */
inline uint32 GetTypeHash(const FTimespan& Timespan) { return uint32(Timespan.GetTicks() ^ (Timespan.GetTicks() >> 32)); }
