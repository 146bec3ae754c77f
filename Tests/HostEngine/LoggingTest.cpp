/*
 * Checks logging from the macro call to the finished line: the text format, filtering by category,
 * structured fields, and delivery to the console, a file and listeners on several threads. Most
 * tests open an FLogCapture, log through the macros and compare the captured lines exactly, so a
 * change in spacing or prefix fails them. Verbosity settings outlive a single test, so the order
 * of setting and restoring them matters. Fatal lines end the process and are therefore checked in
 * death tests.
 */
#include "CoreMinimal.h"
#include "Logging/HostEngineLog.h"
#include "Logging/LogMacros.h"
#include "Logging/StructuredLog.h"
#include "Misc/FileHelper.h"
#include "Misc/HostEngineClock.h"
#include "Misc/HostEnginePaths.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

// The second argument is the verbosity at start, the third the compile-time ceiling. This category
// starts at Warning but can be raised at run time; the next one can't go beyond Warning.
DEFINE_LOG_CATEGORY_STATIC(LogTestQuiet, Warning, All);
DEFINE_LOG_CATEGORY_STATIC(LogTestCapped, Log, Warning);

namespace
{
	struct FLogTestUnit
	{
		int32 Floor = 3;
		FString ToString() const { return FString::Printf(TEXT("Unit@%d"), Floor); }
	};

	// Has no text form of its own, so a structured field prints its number: Busy comes out as 1.
	enum class ELogTestState : uint8 { Idle, Busy };
}

// Plain Log lines carry no verbosity name, while the other levels put theirs after the category. A
// line sent straight to GLog without a category has no prefix at all.
TEST(Logging, LinesReadAsTheEngineWritesThem)
{
	FLogCapture Capture;
	const FString Name(TEXT("World"));
	UE_LOG(LogTemp, Log, TEXT("Hello %s %d"), *Name, 5);
	UE_LOG(LogTemp, Display, TEXT("Shown"));
	UE_LOG(LogTemp, Warning, TEXT("Careful %.1f"), 2.5);
	UE_LOG(LogTemp, Error, TEXT("Broken"));
	UE_CLOG(false, LogTemp, Error, TEXT("Not logged"));
	GLog->Logf(TEXT("No category %d"), 1);
	EXPECT_EQ(Capture.GetFormattedLines(), (TArray<FString>{
		TEXT("LogTemp: Hello World 5"),
		TEXT("LogTemp: Display: Shown"),
		TEXT("LogTemp: Warning: Careful 2.5"),
		TEXT("LogTemp: Error: Broken"),
		TEXT("No category 1"),
	}));
	EXPECT_EQ(Capture.Num(ELogVerbosity::Warning), 1);
}

TEST(Logging, CategoryVerbosityFiltersWithoutEvaluatingArguments)
{
	FLogCapture Capture;
	int32 Evaluations = 0;
	// The increment acts as a probe: a filtered line must not run its arguments. The counter stays
	// 0 here and reaches 1 on the next line, which is why the text reads "kept 1".
	UE_LOG(LogTestQuiet, Log, TEXT("%d"), ++Evaluations);
	UE_LOG(LogTestQuiet, Warning, TEXT("kept %d"), ++Evaluations);
	EXPECT_EQ(Evaluations, 1);
	EXPECT_FALSE(UE_LOG_ACTIVE(LogTestQuiet, Log));

	LogTestQuiet.SetVerbosity(ELogVerbosity::Verbose);
	UE_LOG(LogTestQuiet, Verbose, TEXT("now shown"));
	// The category is shared by the whole file, so the raised verbosity is undone here.
	LogTestQuiet.ResetToDefault();

	// The compile-time ceiling wins over run-time settings.
	LogTestCapped.SetVerbosity(ELogVerbosity::VeryVerbose);
	EXPECT_EQ(LogTestCapped.GetVerbosity(), ELogVerbosity::Warning);
	UE_LOG(LogTestCapped, Log, TEXT("%d"), ++Evaluations);
	UE_LOGFMT(LogTestCapped, Display, "{Count}", ("Count", ++Evaluations));
	EXPECT_EQ(Evaluations, 1);

	EXPECT_EQ(Capture.GetFormattedLines(), (TArray<FString>{TEXT("LogTestQuiet: Warning: kept 1"), TEXT("LogTestQuiet: Verbose: now shown")}));
}

TEST(Logging, StructuredLinesFormatFields)
{
	FLogCapture Capture;
	const bool bValue = false;
	UE_LOGFMT(LogTemp, Warning, "Quorvane.Dev.StagingEnv enabled: {val}", ("val", bValue));
	// Unnamed values fill the fields by first appearance: A takes 1, B takes 2.5, and the second
	// {A} reuses 1.
	UE_LOGFMT(LogTemp, Log, "{A} and {B} then {A}", 1, 2.5);
	// Named fields are matched by name, so they are passed in a different order from the template.
	UE_LOGFMT(LogTemp, Log, "{Name}/{Tag}/{Text}/{Raw}", ("Text", FText::FromString(TEXT("txt"))), ("Raw", "raw"), ("Tag", FName(TEXT("Tg"))),
		("Name", FString(TEXT("Str"))));
	// Doubled braces print as single ones, and a field without a value stays in the text as
	// {Missing}.
	UE_LOGFMT(LogTemp, Log, "{{literal}} {Missing} {Unit} {State} {List}", ("Unit", FLogTestUnit()), ("State", ELogTestState::Busy),
		("List", TArray<int32>{1, 2}));
	UE_LOGFMT(LogTemp, Log, "Just text");
	// The integer needs more than 32 bits, and 0.1f must print as 0.1 without the extra digits it
	// would show as a double.
	UE_LOGFMT(LogTemp, Log, "{Int64} {Float} {Char}", int64(-9000000000), 0.1f, 'x');
	EXPECT_EQ(Capture.GetFormattedLines(), (TArray<FString>{
		TEXT("LogTemp: Warning: Quorvane.Dev.StagingEnv enabled: false"),
		TEXT("LogTemp: 1 and 2.5 then 1"),
		TEXT("LogTemp: Str/Tg/txt/raw"),
		TEXT("LogTemp: {literal} {Missing} Unit@3 1 [1, 2]"),
		TEXT("LogTemp: Just text"),
		TEXT("LogTemp: -9000000000 0.1 x"),
	}));
}

TEST(Logging, ConsoleShowsLinesAtItsVerbosityUnlessSilenced)
{
	// The console verbosity is a global setting, so it is saved here and put back before the final
	// check.
	const ELogVerbosity::Type Previous = HostEngine::GetConsoleLogVerbosity();
	HostEngine::SetConsoleLogVerbosity(ELogVerbosity::Warning);
	testing::internal::CaptureStderr();
	{
		FLogCapture Listening(false);
		UE_LOG(LogTemp, Log, TEXT("below the console's level"));
		UE_LOG(LogTemp, Warning, TEXT("to the console"));
		{
			FLogCapture Silencing;
			UE_LOG(LogTemp, Error, TEXT("silenced"));
		}
		// The listener counts all three lines: the one below the console's level and the silenced
		// one still reach it.
		EXPECT_EQ(Listening.Num(), 3);
	}
	const std::string Printed = testing::internal::GetCapturedStderr();
	HostEngine::SetConsoleLogVerbosity(Previous);
	EXPECT_EQ(Printed, "LogTemp: Warning: to the console\n");
}

TEST(Logging, FileSinkWritesTimeStampedLines)
{
	HostEngine::FScopedTempProjectDir Project;
	// A fixed clock makes the time stamp predictable; the last argument, 5 milliseconds, is padded
	// to 005.
	HostEngine::FScopedDateTimeNow Clock(FDateTime(2026, 12, 17, 2, 14, 26, 5));
	const FString Filename = FPaths::ProjectLogDir() + TEXT("Host.log");
	FLogCapture Quiet;
	ASSERT_TRUE(HostEngine::OpenLogFile(Filename));
	UE_LOG(LogTemp, Warning, TEXT("to the file"));
	// Closing comes before reading the file, and the line logged next must not appear in it.
	HostEngine::CloseLogFile();
	UE_LOG(LogTemp, Warning, TEXT("after closing"));
	FString Contents;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Contents, *Filename));
	EXPECT_EQ(Contents, FString(TEXT("[2026.12.17-02.14.26:005]LogTemp: Warning: to the file\n")));
}

TEST(Logging, ManyThreadsLogWithoutLosingLines)
{
	FLogCapture Capture;
	std::vector<std::thread> Threads;
	for (int32 Thread = 0; Thread < 4; ++Thread)
	{
		// Thread is captured by value because the loop changes it while earlier threads may still
		// be running.
		Threads.emplace_back([Thread]
		{
			for (int32 Line = 0; Line < 250; ++Line)
			{
				UE_LOG(LogTemp, Log, TEXT("thread %d line %d"), Thread, Line);
			}
		});
	}
	// Joining comes before counting, so all 4 x 250 = 1000 lines have been logged. It also must
	// precede the vector's end, as destroying an unjoined std::thread terminates the program.
	for (std::thread& Thread : Threads)
	{
		Thread.join();
	}
	EXPECT_EQ(Capture.Num(), 1000);
	EXPECT_TRUE(Capture.ContainsLine(TEXT("LogTemp: thread 3 line 249")));
}

TEST(LoggingDeathTest, FatalLogsThenAborts)
{
	// The threadsafe style runs the test binary afresh for each death check instead of continuing
	// in a plain fork.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(UE_LOG(LogTemp, Fatal, TEXT("cannot go on: %d"), 7), "LogTemp: Fatal: cannot go on: 7");
	EXPECT_DEATH(UE_LOGFMT(LogTestQuiet, Fatal, "fatal {Code}", ("Code", 9)), "LogTestQuiet: Fatal: fatal 9");
}

TEST(Logging, VerbosityNamesRoundTrip)
{
	for (int32 Value = ELogVerbosity::NoLogging; Value <= ELogVerbosity::VeryVerbose; ++Value)
	{
		const ELogVerbosity::Type Verbosity = ELogVerbosity::Type(Value);
		// Lowercasing the name first shows that parsing ignores case.
		EXPECT_EQ(ParseLogVerbosityFromString(FString(ToString(Verbosity)).ToLower()), Verbosity);
	}
	EXPECT_EQ(ParseLogVerbosityFromString(TEXT("All")), ELogVerbosity::VeryVerbose);
	// An unknown name falls back to Log and is not reported as a failure.
	EXPECT_EQ(ParseLogVerbosityFromString(TEXT("nonsense")), ELogVerbosity::Log);
}
