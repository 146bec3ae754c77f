/*
 * Converts between calendar fields, text and a single tick count measured from 0001-01-01, and
 * reads the current time. Two day-count helpers do the calendar arithmetic around 1970-01-01, and
 * a fixed constant shifts their result to the year 1 base the ticks use. The text parsers share
 * small digit readers that advance a cursor, then pass the fields through Validate before building
 * a date. The current time comes from the system clock unless a process-wide override is set,
 * which is guarded by a mutex and announced by an atomic flag.
 */
#include "Misc/DateTime.h"

#include "Misc/HostEngineClock.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>

namespace
{
	constexpr const TCHAR* ShortDayNames[] = {TEXT("Mon"), TEXT("Tue"), TEXT("Wed"), TEXT("Thu"), TEXT("Fri"), TEXT("Sat"), TEXT("Sun")};
	constexpr const TCHAR* LongDayNames[] = {
		TEXT("Monday"), TEXT("Tuesday"), TEXT("Wednesday"), TEXT("Thursday"), TEXT("Friday"), TEXT("Saturday"), TEXT("Sunday")};
	constexpr const TCHAR* ShortMonthNames[] = {TEXT("Jan"), TEXT("Feb"), TEXT("Mar"), TEXT("Apr"), TEXT("May"), TEXT("Jun"),
		TEXT("Jul"), TEXT("Aug"), TEXT("Sep"), TEXT("Oct"), TEXT("Nov"), TEXT("Dec")};
	constexpr const TCHAR* LongMonthNames[] = {TEXT("January"), TEXT("February"), TEXT("March"), TEXT("April"), TEXT("May"),
		TEXT("June"), TEXT("July"), TEXT("August"), TEXT("September"), TEXT("October"), TEXT("November"), TEXT("December")};

	// Ticks count from 0001-01-01 while the civil helpers count from 1970-01-01, so this is added
	// going into ticks and subtracted coming out.
	constexpr int64 DaysFrom0001To1970 = 719162;

	// Day counts of the proleptic Gregorian calendar, relative to 1970-01-01 (the usual era-based civil conversion).
	int64 DaysFromCivil(int64 Year, int32 Month, int32 Day)
	{
		// The year is taken to start in March, which puts the leap day at its very end, so January
		// and February belong to the year before.
		Year -= Month <= 2 ? 1 : 0;
		// Rounds down for negative years too, since plain integer division rounds toward zero;
		// YearOfEra therefore stays within 0 to 399.
		const int64 Era = (Year >= 0 ? Year : Year - 399) / 400;
		const int64 YearOfEra = Year - Era * 400;
		// The 153-day term reproduces the 31/30 pattern of five months from March. January has
		// index 10: (153 * 10 + 2) / 5 = 306 days precede it.
		const int64 DayOfYear = (153 * (Month > 2 ? Month - 3 : Month + 9) + 2) / 5 + Day - 1;
		const int64 DayOfEra = YearOfEra * 365 + YearOfEra / 4 - YearOfEra / 100 + DayOfYear;
		// A 400-year era has 146097 days. For 1970-01-01, era 4 gives 584388 and the day of era is
		// 135080; their sum is 719468, so the result is 0.
		return Era * 146097 + DayOfEra - 719468;
	}

	// Inverse of DaysFromCivil, using the same March-based year. Day 0 becomes day 135080 of era
	// 4, then year 369 of the era and day 306 of that year, which is 1970-01-01.
	void CivilFromDays(int64 Days, int32& OutYear, int32& OutMonth, int32& OutDay)
	{
		Days += 719468;
		const int64 Era = (Days >= 0 ? Days : Days - 146096) / 146097;
		const int64 DayOfEra = Days - Era * 146097;
		// Takes out the leap days before dividing by 365; without the corrections the last days of
		// a long stretch would spill into the next year. For 135080 this is (135080 - 92 + 3 - 0)
		// / 365 = 369.
		const int64 YearOfEra = (DayOfEra - DayOfEra / 1460 + DayOfEra / 36524 - DayOfEra / 146096) / 365;
		const int64 DayOfYear = DayOfEra - (365 * YearOfEra + YearOfEra / 4 - YearOfEra / 100);
		const int64 MonthIndex = (5 * DayOfYear + 2) / 153;
		OutDay = int32(DayOfYear - (153 * MonthIndex + 2) / 5 + 1);
		OutMonth = int32(MonthIndex < 10 ? MonthIndex + 3 : MonthIndex - 9);
		// January and February were counted with the previous March-based year, so they get the
		// year back here.
		OutYear = int32(YearOfEra + Era * 400 + (OutMonth <= 2 ? 1 : 0));
	}

	// A function-local static is built on first use, so code running during static initialization
	// can already take the lock.
	std::mutex& OverrideMutex()
	{
		static std::mutex Mutex;
		return Mutex;
	}

	TOptional<FDateTime>& NowOverride()
	{
		static TOptional<FDateTime> Override;
		return Override;
	}

	// Lets readers skip the mutex in the usual case of no override. It is only a hint: the value
	// itself is read under the lock.
	std::atomic<bool> bHasNowOverride{false};

	TOptional<FDateTime> GetNowOverride()
	{
		if (!bHasNowOverride.load(std::memory_order_acquire))
		{
			return {};
		}
		// The override may be cleared between the flag check and this lock; the optional is then
		// empty and the caller falls back to the system clock.
		std::lock_guard<std::mutex> Lock(OverrideMutex());
		return NowOverride();
	}

	FDateTime FromSystemClock(bool bLocal)
	{
		const auto Now = std::chrono::system_clock::now();
		const int64 Micros = std::chrono::duration_cast<std::chrono::microseconds>(Now.time_since_epoch()).count();
		int64 OffsetSeconds = 0;
		if (bLocal)
		{
			const std::time_t Seconds = std::time_t(Micros / 1000000);
			std::tm Local{};
			localtime_r(&Seconds, &Local);
			// Seconds east of UTC at this very moment, daylight saving included; two hours ahead
			// of UTC gives 7200.
			OffsetSeconds = Local.tm_gmtoff;
		}
		return FDateTime::FromUnixTimestamp(0) + FTimespan((Micros + OffsetSeconds * 1000000) * ETimespan::TicksPerMicrosecond);
	}

	// Reads at most MaxDigits digits and leaves Cursor on the first character not taken, even on
	// failure. The terminator is not a digit, so the scan stops there. Callers ask for at most
	// four digits, which keeps Out far from overflow.
	bool ReadDigits(const TCHAR*& Cursor, int32 MinDigits, int32 MaxDigits, int32& Out)
	{
		int32 Count = 0;
		Out = 0;
		while (Count < MaxDigits && *Cursor >= '0' && *Cursor <= '9')
		{
			Out = Out * 10 + (*Cursor++ - '0');
			++Count;
		}
		return Count >= MinDigits;
	}

	// Returns 1 to 12, or 0 for an unknown name; Validate later rejects month 0, so callers need
	// no check of their own.
	int32 MonthFromName(const FString& Name)
	{
		for (int32 Index = 0; Index < 12; ++Index)
		{
			if (Name == ShortMonthNames[Index])
			{
				return Index + 1;
			}
		}
		return 0;
	}

	// Accepts "8:49:37" as well as "08:49:37", with nothing after it. Each step runs only if the
	// one before matched, so a text that ends early stops the chain before anything past the
	// terminator is read.
	bool ParseClock(const FString& Text, int32& Hour, int32& Minute, int32& Second)
	{
		const TCHAR* Cursor = *Text;
		return ReadDigits(Cursor, 1, 2, Hour) && *Cursor++ == ':' && ReadDigits(Cursor, 2, 2, Minute) && *Cursor++ == ':'
			&& ReadDigits(Cursor, 2, 2, Second) && *Cursor == '\0';
	}

	// The whole text must be one to four digits: "12345" fails because the fifth digit is still
	// under the cursor, and an empty text fails for lack of a digit.
	bool ParseNumber(const FString& Text, int32& Out)
	{
		const TCHAR* Cursor = *Text;
		return ReadDigits(Cursor, 1, 4, Out) && *Cursor == '\0';
	}
}

namespace HostEngine
{
	void SetDateTimeNowOverride(const TOptional<FDateTime>& UtcNow)
	{
		std::lock_guard<std::mutex> Lock(OverrideMutex());
		NowOverride() = UtcNow;
		// Stored after the value and while the lock is held, so a thread that sees the flag set
		// finds the override in place. An unset optional turns the override off.
		bHasNowOverride.store(UtcNow.IsSet(), std::memory_order_release);
	}

	// Remembers the override it replaces, so scopes can nest, provided they end in reverse order.
	// The override applies to every thread, not just the one that opened the scope.
	FScopedDateTimeNow::FScopedDateTimeNow(const FDateTime& UtcNow)
		: Previous(GetNowOverride())
	{
		SetDateTimeNowOverride(UtcNow);
	}

	FScopedDateTimeNow::~FScopedDateTimeNow()
	{
		SetDateTimeNowOverride(Previous);
	}
}

FDateTime::FDateTime(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// Invalid fields end construction without an error and without computing Ticks; code that must
	// tell the difference calls Validate first, as the parsers do.
	if (!Validate(Year, Month, Day, Hour, Minute, Second, Millisecond))
	{
		return;
	}
	const int64 Days = DaysFromCivil(Year, Month, Day) + DaysFrom0001To1970;
	Ticks = Days * ETimespan::TicksPerDay + Hour * ETimespan::TicksPerHour + Minute * ETimespan::TicksPerMinute
		+ Second * ETimespan::TicksPerSecond + Millisecond * ETimespan::TicksPerMillisecond;
}

FDateTime FDateTime::Now()
{
	if (const TOptional<FDateTime> Override = GetNowOverride())
	{
		// Returned as given, with no local offset added, so Now and UtcNow agree while an override
		// is set.
		return *Override;
	}
	return FromSystemClock(true);
}

FDateTime FDateTime::UtcNow()
{
	if (const TOptional<FDateTime> Override = GetNowOverride())
	{
		return *Override;
	}
	return FromSystemClock(false);
}

bool FDateTime::IsLeapYear(int32 Year)
{
	// 2000 is a leap year, 1900 is not.
	return (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
}

int32 FDateTime::DaysInYear(int32 Year)
{
	return IsLeapYear(Year) ? 366 : 365;
}

int32 FDateTime::DaysInMonth(int32 Year, int32 Month)
{
	static constexpr int32 Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (Month < 1 || Month > 12)
	{
		return 0;
	}
	return Month == 2 && IsLeapYear(Year) ? 29 : Days[Month - 1];
}

bool FDateTime::Validate(int32 Year, int32 Month, int32 Day, int32 Hour, int32 Minute, int32 Second, int32 Millisecond)
{
	// The month is checked before DaysInMonth is asked about it. 29 February passes for 2024 and
	// fails for 2023; second 60, a leap second, is refused.
	return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 && Day <= DaysInMonth(Year, Month) && Hour >= 0
		&& Hour <= 23 && Minute >= 0 && Minute <= 59 && Second >= 0 && Second <= 59 && Millisecond >= 0 && Millisecond <= 999;
}

void FDateTime::GetDate(int32& OutYear, int32& OutMonth, int32& OutDay) const
{
	CivilFromDays(Ticks / ETimespan::TicksPerDay - DaysFrom0001To1970, OutYear, OutMonth, OutDay);
}

int32 FDateTime::GetYear() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Year;
}

int32 FDateTime::GetMonth() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Month;
}

int32 FDateTime::GetDay() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	return Day;
}

EDayOfWeek FDateTime::GetDayOfWeek() const
{
	// 0001-01-01 was a Monday.
	return EDayOfWeek((Ticks / ETimespan::TicksPerDay) % 7);
}

int32 FDateTime::GetDayOfYear() const
{
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	// Counts from 1, with 1 January as day 1; 1 March 2024 is 31 + 29 + 1 = 61.
	return int32(DaysFromCivil(Year, Month, Day) - DaysFromCivil(Year, 1, 1)) + 1;
}

// Labels the stored fields as GMT without converting them, so the date must already be in UTC. The
// names come from fixed English tables, as the HTTP format requires whatever the locale.
FString FDateTime::ToHttpDate() const
{
	return FString::Printf(TEXT("%s, %02d %s %d %02d:%02d:%02d GMT"), ShortDayNames[int32(GetDayOfWeek())], GetDay(),
		ShortMonthNames[GetMonth() - 1], GetYear(), GetHour(), GetMinute(), GetSecond());
}

FString FDateTime::ToIso8601() const
{
	// The Z suffix is likewise plain text for a time already in UTC. Here %s gives three digits of
	// milliseconds; anything finer is dropped.
	return ToString(TEXT("%Y-%m-%dT%H:%M:%S.%sZ"));
}

FString FDateTime::ToString() const
{
	return ToString(TEXT("%Y.%m.%d-%H.%M.%S"));
}

FString FDateTime::ToString(const TCHAR* Format) const
{
	FString Result;
	if (!Format)
	{
		return Result;
	}
	int32 Year, Month, Day;
	GetDate(Year, Month, Day);
	for (const TCHAR* Ch = Format; *Ch; ++Ch)
	{
		// A lone '%' at the end of the format is copied as it is, which also keeps the step below
		// from moving past the terminator.
		if (*Ch != '%' || Ch[1] == '\0')
		{
			Result.AppendChar(*Ch);
			continue;
		}
		switch (*++Ch)
		{
		case 'a': Result += ShortDayNames[int32(GetDayOfWeek())]; break;
		case 'A': Result += LongDayNames[int32(GetDayOfWeek())]; break;
		case 'w': Result += FString::Printf(TEXT("%d"), int32(GetDayOfWeek())); break;
		case 'b': Result += ShortMonthNames[Month - 1]; break;
		case 'B': Result += LongMonthNames[Month - 1]; break;
		case 'y': Result += FString::Printf(TEXT("%02d"), Year % 100); break;
		case 'Y': Result += FString::Printf(TEXT("%04d"), Year); break;
		case 'm': Result += FString::Printf(TEXT("%02d"), Month); break;
		case 'd': Result += FString::Printf(TEXT("%02d"), Day); break;
		case 'e': Result += FString::Printf(TEXT("%d"), Day); break;
		case 'j': Result += FString::Printf(TEXT("%03d"), GetDayOfYear()); break;
		case 'D': Result += FString::Printf(TEXT("%03d"), GetDayOfYear()); break;
		case 'H': Result += FString::Printf(TEXT("%02d"), GetHour()); break;
		case 'I':
		case 'h': Result += FString::Printf(TEXT("%02d"), GetHour12()); break;
		case 'l': Result += FString::Printf(TEXT("%d"), GetHour12()); break;
		case 'M': Result += FString::Printf(TEXT("%02d"), GetMinute()); break;
		case 'S': Result += FString::Printf(TEXT("%02d"), GetSecond()); break;
		case 's': Result += FString::Printf(TEXT("%03d"), GetMillisecond()); break;
		case 'p': Result += IsMorning() ? TEXT("AM") : TEXT("PM"); break;
		case 'P': Result += IsMorning() ? TEXT("am") : TEXT("pm"); break;
		// An unknown specifier yields its own character, which is how "%%" prints a single '%'.
		default: Result.AppendChar(*Ch); break;
		}
	}
	return Result;
}

bool FDateTime::Parse(const FString& DateTimeString, FDateTime& OutDateTime)
{
	TArray<FString> Tokens;
	// Reduces the separators to one, so "2024.03.05-10.20.30" and "2024-03-05-10:20:30" both split
	// into the same six numbers.
	const FString Normalized = DateTimeString.TrimStartAndEnd().Replace(TEXT(":"), TEXT(".")).Replace(TEXT("-"), TEXT("."));
	// Empty tokens are kept, so a doubled separator fails in ParseNumber instead of silently
	// shifting the later fields.
	Normalized.ParseIntoArray(Tokens, TEXT("."), false);
	if (Tokens.Num() != 6 && Tokens.Num() != 7)
	{
		return false;
	}
	// Zeroed so that a text of six parts gets 0 milliseconds. A seventh part is a plain count, not
	// a fraction: ".5" means 5 ms.
	int32 Parts[7] = {};
	for (int32 Index = 0; Index < Tokens.Num(); ++Index)
	{
		if (!ParseNumber(Tokens[Index], Parts[Index]))
		{
			return false;
		}
	}
	if (!Validate(Parts[0], Parts[1], Parts[2], Parts[3], Parts[4], Parts[5], Parts[6]))
	{
		return false;
	}
	OutDateTime = FDateTime(Parts[0], Parts[1], Parts[2], Parts[3], Parts[4], Parts[5], Parts[6]);
	return true;
}

// Accepts a date alone, which means midnight, or a date with hours and minutes, then optional
// seconds, fraction and zone. A time without a zone is taken as UTC. OutDateTime is written only
// on success.
bool FDateTime::ParseIso8601(const TCHAR* DateTimeString, FDateTime& OutDateTime)
{
	if (!DateTimeString)
	{
		return false;
	}
	const TCHAR* Cursor = DateTimeString;
	int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
	int64 FractionTicks = 0;
	if (!ReadDigits(Cursor, 4, 4, Year) || *Cursor++ != '-' || !ReadDigits(Cursor, 2, 2, Month) || *Cursor++ != '-'
		|| !ReadDigits(Cursor, 2, 2, Day))
	{
		return false;
	}
	int32 OffsetMinutes = 0;
	if (*Cursor == 'T' || *Cursor == 't' || *Cursor == ' ')
	{
		++Cursor;
		if (!ReadDigits(Cursor, 2, 2, Hour) || *Cursor++ != ':' || !ReadDigits(Cursor, 2, 2, Minute))
		{
			return false;
		}
		if (*Cursor == ':')
		{
			++Cursor;
			if (!ReadDigits(Cursor, 2, 2, Second))
			{
				return false;
			}
			if (*Cursor == '.' || *Cursor == ',')
			{
				++Cursor;
				int64 Scale = ETimespan::TicksPerSecond;
				const TCHAR* FractionStart = Cursor;
				while (*Cursor >= '0' && *Cursor <= '9')
				{
					// Each digit is worth a tenth of the one before, so ".25" adds two tenths and
					// five hundredths of a second. Once Scale reaches 0, further digits are
					// consumed but add nothing.
					Scale /= 10;
					FractionTicks += (*Cursor++ - '0') * Scale;
				}
				if (Cursor == FractionStart)
				{
					return false;
				}
			}
		}
		if (*Cursor == 'Z' || *Cursor == 'z')
		{
			++Cursor;
		}
		else if (*Cursor == '+' || *Cursor == '-')
		{
			const int32 Sign = *Cursor++ == '-' ? -1 : 1;
			int32 OffsetHours = 0, OffsetMins = 0;
			if (!ReadDigits(Cursor, 2, 2, OffsetHours))
			{
				return false;
			}
			if (*Cursor == ':')
			{
				++Cursor;
			}
			// The minutes may be absent, so "+02", "+0230" and "+02:30" are all read; the result
			// is not checked because zero digits are allowed.
			ReadDigits(Cursor, 0, 2, OffsetMins);
			OffsetMinutes = Sign * (OffsetHours * 60 + OffsetMins);
		}
	}
	// Rejects leftover text, so a valid beginning followed by anything else fails as a whole.
	if (*Cursor != '\0' || !Validate(Year, Month, Day, Hour, Minute, Second, 0))
	{
		return false;
	}
	// The offset is subtracted to reach UTC: 10:00+02:00 becomes 08:00, and 10:00-05:00 becomes
	// 15:00.
	OutDateTime = FDateTime(Year, Month, Day, Hour, Minute, Second) + FTimespan(FractionTicks)
		- FTimespan(int64(OffsetMinutes) * ETimespan::TicksPerMinute);
	return true;
}

bool FDateTime::ParseHttpDate(const FString& HttpDate, FDateTime& OutDateTime)
{
	TArray<FString> Tokens;
	// Empty tokens are dropped here, because a comma turned into a space leaves two in a row and
	// asctime pads single-digit days.
	HttpDate.Replace(TEXT(","), TEXT(" ")).ParseIntoArray(Tokens, TEXT(" "), true);
	if (Tokens.Num() > 0 && !Tokens[0].IsEmpty() && FChar::IsAlpha(Tokens[0][0]) && Tokens[0].Len() > 3)
	{
		Tokens.RemoveAt(0); // the weekday of RFC 850
	}
	else if (Tokens.Num() > 0 && Tokens[0].Len() == 3 && MonthFromName(Tokens[0]) == 0)
	{
		// A three-letter word that is no month is a short weekday such as "Sun". A month is kept,
		// so an asctime date without its weekday still parses. The number of tokens left then
		// picks the format.
		Tokens.RemoveAt(0);
	}
	int32 Year = 0, Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0;
	bool bParsed = false;
	if (Tokens.Num() == 5 && Tokens[4] == TEXT("GMT"))
	{
		// RFC 1123: 06 Nov 1994 08:49:37 GMT
		Month = MonthFromName(Tokens[1]);
		bParsed = ParseNumber(Tokens[0], Day) && ParseNumber(Tokens[2], Year) && ParseClock(Tokens[3], Hour, Minute, Second);
	}
	else if (Tokens.Num() == 3 && Tokens[2] == TEXT("GMT"))
	{
		// RFC 850: 06-Nov-94 08:49:37 GMT
		TArray<FString> DateParts;
		Tokens[0].ParseIntoArray(DateParts, TEXT("-"), false);
		if (DateParts.Num() == 3)
		{
			Month = MonthFromName(DateParts[1]);
			bParsed = ParseNumber(DateParts[0], Day) && ParseNumber(DateParts[2], Year) && ParseClock(Tokens[1], Hour, Minute, Second);
			if (Year < 100)
			{
				// Two-digit years pivot at 70: 94 becomes 1994, 70 becomes 1970 and 69 becomes
				// 2069.
				Year += Year < 70 ? 2000 : 1900;
			}
		}
	}
	else if (Tokens.Num() == 4)
	{
		// asctime: Nov  6 08:49:37 1994
		Month = MonthFromName(Tokens[0]);
		bParsed = ParseNumber(Tokens[1], Day) && ParseClock(Tokens[2], Hour, Minute, Second) && ParseNumber(Tokens[3], Year);
	}
	if (!bParsed || !Validate(Year, Month, Day, Hour, Minute, Second, 0))
	{
		return false;
	}
	OutDateTime = FDateTime(Year, Month, Day, Hour, Minute, Second);
	return true;
}
