/*
 * Checks date and time-span values against known calendar facts and fixed texts. Tests that need
 * the current time pin the clock through a scoped override, and the rest build their values
 * directly. Tables of cases run under a trace label, so a failure names its row. Parsing is tested
 * both from literal texts and by reading back what the formatter wrote.
 */
#include "CoreMinimal.h"
#include "Misc/DateTime.h"
#include "Misc/HostEngineClock.h"
#include "Misc/Timespan.h"

#include <gtest/gtest.h>

TEST(DateTime, PinnedClockFormatsAsTheEngine)
{
	// The last argument is 7 milliseconds. It shows up as .007 in the ISO text below, while the
	// HTTP date and the default text stop at whole seconds.
	HostEngine::FScopedDateTimeNow Clock(FDateTime(2026, 12, 17, 2, 14, 26, 7));
	EXPECT_EQ(FDateTime::UtcNow().ToHttpDate(), FString(TEXT("Thu, 17 Dec 2026 02:14:26 GMT")));
	EXPECT_EQ(FDateTime::UtcNow().ToIso8601(), FString(TEXT("2026-12-17T02:14:26.007Z")));
	// The pinned value comes back from Now() as well as UtcNow(), with no time zone offset, so the
	// expected text holds on any machine.
	EXPECT_EQ(FDateTime::Now().ToString(), FString(TEXT("2026.12.17-02.14.26")));
	// Day 351 is the 334 days of January to November in a common year plus 17.
	EXPECT_EQ(FDateTime::Now().ToString(TEXT("%A %e %B %Y, %l:%M %p (day %j)")), FString(TEXT("Thursday 17 December 2026, 2:14 AM (day 351)")));
}

TEST(DateTime, ClockOverrideEndsWithItsScope)
{
	{
		HostEngine::FScopedDateTimeNow Clock(FDateTime(2001, 1, 1));
		EXPECT_EQ(FDateTime::UtcNow().GetYear(), 2001);
	}
	// Reads the real clock again, so the host's own date has to be later than 2020.
	EXPECT_GT(FDateTime::UtcNow().GetYear(), 2020);
}

TEST(DateTime, CalendarFacts)
{
	struct FCase { int32 Year; int32 Month; int32 Day; EDayOfWeek DayOfWeek; int32 DayOfYear; };
	// The rows sit on leap-year edges: 1 March 1900 is day 31 + 28 + 1 = 60, and 29 February 2000
	// is day 31 + 29 = 60 as well.
	const FCase Cases[] = {
		{1, 1, 1, EDayOfWeek::Monday, 1},
		{1970, 1, 1, EDayOfWeek::Thursday, 1},
		{1900, 3, 1, EDayOfWeek::Thursday, 60}, // 1900 was not a leap year
		{2000, 2, 29, EDayOfWeek::Tuesday, 60},
		{2024, 12, 31, EDayOfWeek::Tuesday, 366},
		{9999, 12, 31, EDayOfWeek::Friday, 365},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(testing::Message() << Case.Year << "-" << Case.Month << "-" << Case.Day);
		// Two seconds before midnight, so a conversion that rounded up would land on the next day
		// and fail.
		const FDateTime Date(Case.Year, Case.Month, Case.Day, 23, 59, 58);
		int32 Year, Month, Day;
		Date.GetDate(Year, Month, Day);
		EXPECT_EQ(Year, Case.Year);
		EXPECT_EQ(Month, Case.Month);
		EXPECT_EQ(Day, Case.Day);
		EXPECT_EQ(Date.GetDayOfWeek(), Case.DayOfWeek);
		EXPECT_EQ(Date.GetDayOfYear(), Case.DayOfYear);
		EXPECT_EQ(Date.GetSecond(), 58);
	}
	// A date that does not exist yields the minimum value.
	EXPECT_EQ(FDateTime(2026, 2, 29), FDateTime::MinValue());
	EXPECT_EQ(FDateTime(1970, 1, 1).ToUnixTimestamp(), 0);
	EXPECT_EQ(FDateTime::FromUnixTimestamp(1797474866), FDateTime(2026, 12, 17, 2, 34, 26));
}

TEST(DateTime, ParsesTheCommonFormats)
{
	const FDateTime Expected(2026, 12, 17, 2, 14, 26);
	struct FCase { const TCHAR* Text; bool bIso; bool bValid; FDateTime Value; };
	// Offsets are folded into UTC: 03:14:26 at +01:00 loses an hour, and 21:14:26 on the 16th at
	// -0500 gains five and lands on the 17th.
	const FCase Cases[] = {
		{TEXT("2026-12-17T02:14:26Z"), true, true, Expected},
		{TEXT("2026-12-17T03:14:26+01:00"), true, true, Expected},
		{TEXT("2026-12-16T21:14:26-0500"), true, true, Expected},
		{TEXT("2026-12-17T02:14:26.250Z"), true, true, Expected + FTimespan::FromMilliseconds(250)},
		{TEXT("2026-12-17"), true, true, FDateTime(2026, 12, 17)},
		{TEXT("2026-02-30T00:00:00Z"), true, false, FDateTime()},
		{TEXT("2026-12-17T02:14"), true, true, FDateTime(2026, 12, 17, 2, 14)},
		{TEXT("yesterday"), true, false, FDateTime()},
		{TEXT("Thu, 17 Dec 2026 02:14:26 GMT"), false, true, Expected},
		{TEXT("Thursday, 17-Dec-26 02:14:26 GMT"), false, true, Expected},
		{TEXT("Thu Dec 17 02:14:26 2026"), false, true, Expected},
		{TEXT("Thu, 17 Foo 2026 02:14:26 GMT"), false, false, FDateTime()},
		{TEXT(""), false, false, FDateTime()},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		FDateTime Parsed;
		const bool bOk = Case.bIso ? FDateTime::ParseIso8601(Case.Text, Parsed) : FDateTime::ParseHttpDate(Case.Text, Parsed);
		EXPECT_EQ(bOk, Case.bValid);
		if (Case.bValid)
		{
			EXPECT_EQ(Parsed, Case.Value) << *Parsed.ToIso8601();
		}
	}
	FDateTime Parsed;
	// The default text holds whole seconds, and Expected has no milliseconds to lose on the way.
	ASSERT_TRUE(FDateTime::Parse(Expected.ToString(), Parsed));
	EXPECT_EQ(Parsed, Expected);
}

TEST(Timespan, TextRoundTrip)
{
	struct FCase { FTimespan Span; const TCHAR* Text; };
	// The fifth constructor argument is in nanoseconds, so 5000000 gives .005. The day part is
	// left out when it is zero, and the sign covers the whole span: -90.25 seconds is minus 1
	// minute 30.250.
	const FCase Cases[] = {
		{FTimespan(1, 2, 3, 4, 5000000), TEXT("+1.02:03:04.005")},
		{FTimespan::FromSeconds(-90.25), TEXT("-00:01:30.250")},
		{FTimespan::Zero(), TEXT("+00:00:00.000")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Text);
		EXPECT_EQ(Case.Span.ToString(), FString(Case.Text));
		FTimespan Parsed;
		ASSERT_TRUE(FTimespan::Parse(Case.Text, Parsed));
		EXPECT_EQ(Parsed, Case.Span);
	}
	FTimespan Parsed;
	// Minutes above 59 are refused rather than carried into the hours, and two fields alone are
	// too few.
	EXPECT_FALSE(FTimespan::Parse(TEXT("12:61:00"), Parsed));
	EXPECT_FALSE(FTimespan::Parse(TEXT("1:2"), Parsed));
	EXPECT_DOUBLE_EQ(FTimespan(0, 1, 30, 0).GetTotalMinutes(), 90.0);
}
