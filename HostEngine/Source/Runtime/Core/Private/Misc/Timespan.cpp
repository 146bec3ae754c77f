/*
 * Builds time spans from scaled doubles or text and prints them back. The default ToString layout,
 * with days only when there are any, is one that Parse accepts; Parse takes up to seven fraction
 * digits, which makes a tick a ten-millionth of a second.
 */
#include "Misc/Timespan.h"

#include "Math/UnrealMathUtility.h"

#include <cstdio>
#include <cstdlib>

FTimespan FTimespan::FromUnits(double Value, int64 TicksPerUnit)
{
	const double Ticks = Value * double(TicksPerUnit);
	// The negated test also catches NaN, which therefore gives MaxValue. The limit lies just below
	// the int64 range, so the cast further down cannot overflow.
	if (!(Ticks < 9.2e18))
	{
		return MaxValue();
	}
	if (!(Ticks > -9.2e18))
	{
		return MinValue();
	}
	// Rounds to the nearest tick with halves going up: 2.5 becomes 3 and -2.5 becomes -2.
	return FTimespan(int64(FMath::FloorToDouble(Ticks + 0.5)));
}

FString FTimespan::ToString() const
{
	return ToString(GetDays() == 0 ? TEXT("%h:%m:%s.%f") : TEXT("%d.%h:%m:%s.%f"));
}

// A sign is always written, '+' for zero too. The smallest tick count has no positive counterpart,
// so MaxValue stands in for its magnitude.
FString FTimespan::ToString(const TCHAR* Format) const
{
	FString Result;
	Result += Ticks < 0 ? TEXT("-") : TEXT("+");
	// Digits come from the magnitude so every part prints without its own sign.
	const FTimespan Magnitude = Ticks == ETimespan::MinTicks ? MaxValue() : GetDuration();
	for (const TCHAR* Ch = Format; Ch && *Ch; ++Ch)
	{
		// A '%' at the very end is printed as it is; before an unknown letter it is dropped, so
		// "%%" prints one '%'.
		if (*Ch != '%' || Ch[1] == '\0')
		{
			Result.AppendChar(*Ch);
			continue;
		}
		switch (*++Ch)
		{
		case 'd': Result += FString::Printf(TEXT("%d"), Magnitude.GetDays()); break;
		case 'D': Result += FString::Printf(TEXT("%08d"), Magnitude.GetDays()); break;
		case 'h': Result += FString::Printf(TEXT("%02d"), Magnitude.GetHours()); break;
		case 'm': Result += FString::Printf(TEXT("%02d"), Magnitude.GetMinutes()); break;
		case 's': Result += FString::Printf(TEXT("%02d"), Magnitude.GetSeconds()); break;
		case 'f': Result += FString::Printf(TEXT("%03d"), Magnitude.GetFractionMilli()); break;
		case 'u': Result += FString::Printf(TEXT("%06d"), Magnitude.GetFractionMicro()); break;
		case 'n': Result += FString::Printf(TEXT("%09d"), Magnitude.GetFractionNano()); break;
		default: Result.AppendChar(*Ch); break;
		}
	}
	return Result;
}

// Accepts an optional sign, optional days with a dot, then hours:minutes:seconds and an optional
// fraction. OutTimespan is written only on success.
bool FTimespan::Parse(const FString& TimespanString, FTimespan& OutTimespan)
{
	const std::string Text(TimespanString.TrimStartAndEnd().ToView());
	const char* Cursor = Text.c_str();
	bool bNegative = false;
	if (*Cursor == '+' || *Cursor == '-')
	{
		bNegative = *Cursor == '-';
		++Cursor;
	}
	const auto ReadNumber = [&Cursor](int64& Out, int32& OutDigits)
	{
		const char* Start = Cursor;
		Out = 0;
		// Twelve digits cannot overflow int64; a thirteenth stays unread and fails the separator
		// check that follows.
		while (*Cursor >= '0' && *Cursor <= '9' && Cursor - Start < 12)
		{
			Out = Out * 10 + (*Cursor++ - '0');
		}
		OutDigits = int32(Cursor - Start);
		return OutDigits > 0;
	};
	int64 Days = 0, Hours = 0, Minutes = 0, Seconds = 0, Fraction = 0;
	int32 Digits = 0, FractionDigits = 0;
	if (!ReadNumber(Hours, Digits))
	{
		return false;
	}
	if (*Cursor == '.')
	{
		++Cursor;
		// The first number counts as hours until a dot shows it was days, as in "1.02:03:04".
		Days = Hours;
		if (!ReadNumber(Hours, Digits))
		{
			return false;
		}
	}
	if (*Cursor++ != ':' || !ReadNumber(Minutes, Digits) || *Cursor++ != ':' || !ReadNumber(Seconds, Digits))
	{
		return false;
	}
	if (*Cursor == '.')
	{
		++Cursor;
		if (!ReadNumber(Fraction, FractionDigits) || FractionDigits > 7)
		{
			return false;
		}
		// Scales the fraction to ticks: ".5" reads as 5 with one digit and becomes 5000000.
		for (int32 Pad = FractionDigits; Pad < 7; ++Pad)
		{
			Fraction *= 10;
		}
	}
	if (*Cursor != '\0' || Hours > 23 || Minutes > 59 || Seconds > 59 || Days > 10675199)
	{
		return false;
	}
	const int64 Ticks = Assemble(Days, Hours, Minutes, Seconds, 0) + Fraction;
	OutTimespan = FTimespan(bNegative ? -Ticks : Ticks);
	return true;
}
