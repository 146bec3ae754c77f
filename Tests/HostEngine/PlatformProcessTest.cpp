/*
 * Exercises the platform layer for libraries, the environment, launches, clipboard, exit requests
 * and clocks. Launches, clipboard copies and exit requests are read back from recorders shared by
 * the whole process, so the fixture clears them around its test.
 */
#include "CoreMinimal.h"
#include "HAL/HostEnginePlatform.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "Logging/HostEngineLog.h"

#include <gtest/gtest.h>

namespace
{
	class FPlatformRecordersTest : public testing::Test
	{
	protected:
		// Clearing first drops what earlier tests recorded, and clearing in the destructor keeps
		// this test's entries from later ones, even after a failed ASSERT.
		FPlatformRecordersTest() { HostEngine::ResetPlatformRecorders(); }
		~FPlatformRecordersTest() override { HostEngine::ResetPlatformRecorders(); }
	};
}

TEST(PlatformProcess, LoadsLibrariesAndReportsFailures)
{
	void* Library = FPlatformProcess::GetDllHandle(TEXT("libm.so.6"));
	ASSERT_NE(Library, nullptr);
	using FCos = double (*)(double);
	// The export is an untyped address, so the cast must match the C signature of cos exactly. The
	// pointer is valid only until the library is freed.
	const FCos Cos = reinterpret_cast<FCos>(FPlatformProcess::GetDllExport(Library, TEXT("cos")));
	ASSERT_NE(Cos, nullptr);
	EXPECT_DOUBLE_EQ(Cos(0.0), 1.0);
	EXPECT_EQ(FPlatformProcess::GetDllExport(Library, TEXT("no_such_symbol")), nullptr);
	FPlatformProcess::FreeDllHandle(Library);

	// Capturing starts after the lookup of the missing symbol, so the single warning belongs to
	// the failed load.
	FLogCapture Capture;
	EXPECT_EQ(FPlatformProcess::GetDllHandle(TEXT("/nonexistent/libMissing.so")), nullptr);
	ASSERT_EQ(Capture.Num(ELogVerbosity::Warning), 1);
	EXPECT_TRUE(Capture.GetFormattedLines()[0].StartsWith(TEXT("LogHAL: Warning: dlopen failed: /nonexistent/libMissing.so")));
}

TEST(PlatformProcess, TempDirFollowsTMPDIR)
{
	const FString Previous = FPlatformMisc::GetEnvironmentVariable(TEXT("TMPDIR"));
	FPlatformMisc::SetEnvironmentVar(TEXT("TMPDIR"), TEXT("/var/tmp/he-test"));
	// The slash is added to the returned directory only; the variable keeps its text.
	EXPECT_EQ(FString(FPlatformProcess::UserTempDir()), FString(TEXT("/var/tmp/he-test/")));
	EXPECT_EQ(FPlatformMisc::GetEnvironmentVariable(TEXT("TMPDIR")), FString(TEXT("/var/tmp/he-test")));
	// An empty TMPDIR falls back to /tmp/.
	FPlatformMisc::SetEnvironmentVar(TEXT("TMPDIR"), TEXT(""));
	EXPECT_EQ(FString(FPlatformProcess::UserTempDir()), FString(TEXT("/tmp/")));
	FPlatformMisc::SetEnvironmentVar(TEXT("TMPDIR"), *Previous);
	EXPECT_TRUE(FString(FPlatformProcess::BaseDir()).EndsWith(TEXT("/")));
}

TEST_F(FPlatformRecordersTest, LaunchesClipboardAndExitAreRecorded)
{
	FLogCapture Quiet;
	FString Error(TEXT("stale"));
	FPlatformProcess::LaunchURL(TEXT("https://example.com/unit?id=1"), nullptr, &Error);
	// Parameters are recorded after the URL, separated by a space. The null URL below leaves no
	// entry, hence two in all.
	FPlatformProcess::LaunchURL(TEXT("mailto:sales@example.com"), TEXT("-new"), nullptr);
	FPlatformProcess::LaunchURL(nullptr, nullptr, &Error);
	EXPECT_EQ(HostEngine::GetLaunchedURLs(), (TArray<FString>{TEXT("https://example.com/unit?id=1"), TEXT("mailto:sales@example.com -new")}));
	EXPECT_FALSE(Error.IsEmpty());
	EXPECT_TRUE(FPlatformProcess::LaunchFileInDefaultExternalApplication(TEXT("/tmp/brochure.pdf")));
	FPlatformProcess::ExploreFolder(TEXT("/tmp"));
	EXPECT_EQ(HostEngine::GetLaunchedFiles(), (TArray<FString>{TEXT("/tmp/brochure.pdf"), TEXT("/tmp")}));

	FString Pasted(TEXT("stale"));
	FPlatformMisc::ClipboardPaste(Pasted);
	EXPECT_TRUE(Pasted.IsEmpty());
	FPlatformMisc::ClipboardCopy(TEXT("first"));
	FPlatformMisc::ClipboardCopy(TEXT("Unit 12B"));
	FPlatformMisc::ClipboardPaste(Pasted);
	EXPECT_EQ(Pasted, FString(TEXT("Unit 12B")));
	// Both copies are recorded, though pasting returns only the latest.
	EXPECT_EQ(HostEngine::GetClipboardCopies().Num(), 2);

	EXPECT_FALSE(HostEngine::IsExitRequested());
	// Neither request ends the process, not even the forced one; both are queued in order.
	FPlatformMisc::RequestExit(false, TEXT("Test"));
	FPlatformMisc::RequestExitWithStatus(true, 3);
	const TArray<HostEngine::FExitRequest> Requests = HostEngine::GetExitRequests();
	ASSERT_EQ(Requests.Num(), 2);
	EXPECT_FALSE(Requests[0].bForce);
	EXPECT_EQ(Requests[0].CallSite, FString(TEXT("Test")));
	EXPECT_EQ(*Requests[1].ReturnCode, 3);

	HostEngine::ResetPlatformRecorders();
	EXPECT_FALSE(HostEngine::IsExitRequested());
	EXPECT_EQ(HostEngine::GetLaunchedURLs().Num(), 0);
}

TEST(PlatformTime, CountersAreMonotonicAndScaled)
{
	const uint64 Start = FPlatformTime::Cycles64();
	const double StartSeconds = FPlatformTime::Seconds();
	FPlatformProcess::Sleep(0.002f);
	// 0.002 s is 2 ms. Only a lower bound is checked, since a sleep may last longer.
	EXPECT_GE(FPlatformTime::ToMilliseconds64(FPlatformTime::Cycles64() - Start), 2.0);
	EXPECT_GE(FPlatformTime::Seconds() - StartSeconds, 0.002);
	// The two conversions use different units: 10000 counts make 1 ms here, or 100 ns each, but
	// 1000 make 1 ms below, or 1 µs each. Counts must go to the matching function.
	EXPECT_DOUBLE_EQ(FPlatformTime::ToMilliseconds64(10000), 1.0);
	EXPECT_FLOAT_EQ(FPlatformTime::ToMilliseconds(1000), 1.f);
}
