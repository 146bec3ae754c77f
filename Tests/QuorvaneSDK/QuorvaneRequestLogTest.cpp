/*
 * Checks the request log on disk and the trace in the engine log by sending guest requests, mostly
 * to the fixture's local service, and reading back what was written. Tests go through SendGuest,
 * which sets the debug level, activates a recording request and ticks until it is handled.
 * ReadEntries then cuts the file into entries whose lines the tests address by index. The settings
 * object, the console variable and the recorded outcomes are shared beyond one test, so SetUp and
 * TearDown switch logging on and off, and tests that count outcomes reset them before sending.
 */
#include "HAL/FileManager.h"
#include "LocalServiceFixture.h"
#include "Logging/HostEngineLog.h"
#include "Misc/FileHelper.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"
#include "RecordingRequest.h"
#include "ScriptedHttpTransport.h"
#include "HttpModule.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>
#include <regex>
#include <unistd.h>

namespace
{
	// ReadEntries splits on this exact text. The two line breaks after the dashes belong to it, so
	// the first line of an entry is its date and not a blank line.
	const FString EntrySeparator = FString(TEXT(">>||")) + FString::ChrN(55, '-') + TEXT("\n\n");

	/** One entry of the request log, as lines: date, header, the log lines, then the content. */
	using FLogEntry = TArray<FString>;

	// Checks the form and the English names only, not the calendar: a day of 45 would still match.
	bool IsHttpDate(const FString& Line)
	{
		// Static, so the pattern is compiled once and not for each line.
		static const std::regex Pattern(R"(^(Mon|Tue|Wed|Thu|Fri|Sat|Sun), \d{2} (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) \d{4} \d{2}:\d{2}:\d{2} GMT$)");
		return std::regex_match(Line.ToStdString(), Pattern);
	}

	/** Lines of an entry up to its header block, without the date. */
	TArray<FString> LinesBeforeHeaders(const FLogEntry& Entry)
	{
		TArray<FString> Lines;
		// Starts at 1 to skip the date. An entry without a header block gives all its remaining
		// lines, content included, which the callers' line counts would then show.
		for (int32 Index = 1; Index < Entry.Num() && !Entry[Index].StartsWith(TEXT(":::: HEADERS")); ++Index)
		{
			Lines.Add(Entry[Index]);
		}
		return Lines;
	}
}

class FQuorvaneRequestLogTest : public FSDKServiceFixture
{
protected:
	void SetUp() override
	{
		// The base comes first: it starts the service and sets the user context that the guest
		// request relies on.
		FSDKServiceFixture::SetUp();
		URecordingRequest::Outcomes().Reset();
		LogDir = GetProjectDir() / TEXT("RequestLog");
		UQuorvaneSDKSettings* Settings = GetMutableDefault<UQuorvaneSDKSettings>();
		Settings->bUseRequestOut = true;
		Settings->SaveLogDirectory.Path = LogDir;
		// Kept because one test lowers the limit to 1; TearDown writes it back.
		SavedMaxMegabytes = Settings->MaxRequestLogMegabytes;
	}

	void TearDown() override
	{
		QuorvaneSDKConsoleVariables::CVarRequestDebug->Set(TEXT("0"));
		GetMutableDefault<UQuorvaneSDKSettings>()->bUseRequestOut = false;
		GetMutableDefault<UQuorvaneSDKSettings>()->MaxRequestLogMegabytes = SavedMaxMegabytes;
		FSDKServiceFixture::TearDown();
	}

	/** Sends a guest request at the debug level and waits for its outcome; the log starts empty unless kept. */
	void SendGuest(int32 DebugLevel, bool bKeepLog = false)
	{
		// The level stays in force after the request, until the next SendGuest or TearDown.
		QuorvaneSDKConsoleVariables::CVarRequestDebug->Set(*FString::FromInt(DebugLevel));
		if (!bKeepLog)
		{
			// With the old file gone, the entry counts in the tests belong to this one exchange.
			IFileManager::Get().Delete(*LogPath());
		}
		URecordingRequest* Request = NewObject<URecordingRequest>(GetTransientPackage());
		// WaitUntilHandled takes leaving the root set as the sign that the outcome was handled, so
		// an unrooted request would count as handled from the start.
		Request->AddToRoot();
		FQuorvaneAuthParams Credentials;
		// Only the flags are set here; Create fills in the current key and token itself.
		Credentials.bIncludeApiKey = true;
		Credentials.bIncludeSessionToken = false;
		Request->SetPetitionParameters(FPetitionParameters::Create(Credentials, FRouteExtensionAPI::Create(FRouteExtensionAPI::EAPIR_Guest), nullptr));
		GuestURL = Request->GetPetitionParameters().GetFinalRoute();
		Request->Activate();
		// A fatal assertion leaves only this helper. The test body carries on, and its own checks
		// on outcomes or entries run next.
		ASSERT_TRUE(WaitUntilHandled(Request));
	}

	FString LogPath() const { return LogDir / TEXT("LogQuorvaneHttpPetition.txt"); }

	// A missing file gives no entries, so a test sees a count of zero and not a read error.
	TArray<FLogEntry> ReadEntries() const
	{
		FString Text;
		TArray<FLogEntry> Entries;
		if (!FFileHelper::LoadFileToString(Text, *LogPath()))
		{
			return Entries;
		}
		TArray<FString> Parts;
		// Empty parts are kept: the file opens with a separator, so the first part is empty and
		// the entries start at index 1.
		Text.ParseIntoArray(Parts, *EntrySeparator, false);
		EXPECT_TRUE(Parts.Num() > 0 && Parts[0].IsEmpty()) << "the file starts with an entry's separator";
		for (int32 Index = 1; Index < Parts.Num(); ++Index)
		{
			// The content's line, then the entry's closing line break: each line with the file's own terminator.
			EXPECT_TRUE(Parts[Index].EndsWith(TEXT("\n\n\n"))) << *Parts[Index];
			FLogEntry& Entry = Entries.AddDefaulted_GetRef();
			// Dropping the three closing line breaks makes the last line of the array the content
			// itself, which the tests read with Last(). Blank lines inside an entry are kept, so
			// indexes match the file.
			Parts[Index].LeftChop(3).ParseIntoArray(Entry, TEXT("\n"), false);
		}
		return Entries;
	}

	FString LogDir;
	FString GuestURL;
	int32 SavedMaxMegabytes = 0;
};

TEST_F(FQuorvaneRequestLogTest, EachExchangeWritesADatedRequestEntryAndADatedResponseEntry)
{
	for (const int32 Level : {0, 1})
	{
		SCOPED_TRACE(Level);
		SendGuest(Level);
		const TArray<FLogEntry> Entries = ReadEntries();
		ASSERT_EQ(Entries.Num(), 2);
		const FLogEntry& Sent = Entries[0];
		const FLogEntry& Received = Entries[1];
		for (const FLogEntry* Entry : {&Sent, &Received})
		{
			ASSERT_GE(Entry->Num(), 4);
			EXPECT_TRUE(IsHttpDate((*Entry)[0])) << *(*Entry)[0];
		}

		// The URL line is a trace line: written at level 1 and above only.
		const TArray<FString> RequestLead = LinesBeforeHeaders(Sent);
		const TArray<FString> ResponseLead = LinesBeforeHeaders(Received);
		ASSERT_GE(RequestLead.Num(), 1);
		ASSERT_GE(ResponseLead.Num(), 1);
		// Both header lines are compared exactly; only the response one has a space after the
		// arrow.
		EXPECT_EQ(RequestLead[0], FString(TEXT("||||->REQUEST")));
		EXPECT_EQ(ResponseLead[0], FString(TEXT("||||-> RESPONSE")));
		if (Level == 0)
		{
			EXPECT_EQ(RequestLead.Num(), 1);
			EXPECT_EQ(ResponseLead.Num(), 1);
		}
		else
		{
			EXPECT_EQ(RequestLead, TArray<FString>({TEXT("||||->REQUEST"), TEXT("|||> URL: ") + GuestURL}));
			// The text between "From URL" and the last colon is left open; only the start and the
			// URL at the end are fixed.
			ASSERT_EQ(ResponseLead.Num(), 2);
			EXPECT_TRUE(ResponseLead[1].StartsWith(TEXT("||| From URL"))) << *ResponseLead[1];
			EXPECT_TRUE(ResponseLead[1].EndsWith(TEXT(": ") + GuestURL)) << *ResponseLead[1];
		}
		// Below level 2 the entry holds the condensed body only, not the pretty-printed one.
		EXPECT_FALSE(Sent.ContainsByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("|||> Request Content")); }));

		// Header block, then the content: the condensed body sent, or the decoded reply.
		const int32 SentHeaders = Sent.IndexOfByKey(FString(TEXT(":::: HEADERS v v v ")));
		// Stops here because INDEX_NONE is -1: the next line would otherwise read index 0, the
		// date, and report a misleading mismatch.
		ASSERT_NE(SentHeaders, INDEX_NONE);
		EXPECT_TRUE(Sent[SentHeaders + 1].StartsWith(TEXT("::::-> ")));
		// SendGuest passes a null body, which the parameters replace with an empty object, hence
		// the braces.
		EXPECT_EQ(Sent.Last(), FString(TEXT("{}")));
		const int32 ReceivedHeaders = Received.IndexOfByKey(FString(TEXT(":::: HEADERS v v v ")));
		ASSERT_NE(ReceivedHeaders, INDEX_NONE);
		const int32 ReplyLine = Received.IndexOfByKey(FString(TEXT("||| Response : ")));
		ASSERT_NE(ReplyLine, INDEX_NONE);
		EXPECT_GT(ReplyLine, ReceivedHeaders);
		// The decoded reply starts on the line after its label, with a space before the brace.
		EXPECT_EQ(Received[ReplyLine + 1], FString(TEXT(" {")));
	}
}

TEST_F(FQuorvaneRequestLogTest, AnExchangeWithoutReplyLeavesOnlyItsRequestEntry)
{
	for (const int32 Level : {0, 1})
	{
		SCOPED_TRACE(Level);
		URecordingRequest::Outcomes().Reset();
		Service->SetFault("/guest", QuorvaneLocal::EFault::CloseConnection);
		FLogCapture Quiet;
		SendGuest(Level);
		ASSERT_EQ(URecordingRequest::Outcomes().Num(), 1);
		// A closed connection still produces an outcome, with code 503, though no reply arrived.
		ASSERT_EQ(URecordingRequest::Outcomes()[0].Error.code, 503);
		const TArray<FLogEntry> Entries = ReadEntries();
		ASSERT_EQ(Entries.Num(), 1);
		ASSERT_GE(Entries[0].Num(), 2);
		EXPECT_EQ(Entries[0][1], FString(TEXT("||||->REQUEST")));
		// Nor does the trace close the exchange it never had.
		EXPECT_FALSE(Quiet.ContainsMessage(TEXT("===== << << << << << << << << << << << << << << ==============")));
	}
}

TEST_F(FQuorvaneRequestLogTest, LevelOneTracesBannersURLAndHeadersButNoBodies)
{
	// The trace goes to the engine log and must appear with the file log switched off.
	GetMutableDefault<UQuorvaneSDKSettings>()->bUseRequestOut = false;
	struct FTraceCase
	{
		int32 Level;
		bool bBanners;
		bool bBodies;
	};
	const FTraceCase Cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
	for (const FTraceCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Level);
		// Declared inside the loop, so each level is judged on its own lines only.
		FLogCapture Capture;
		SendGuest(Case.Level);
		TArray<FString> Trace;
		for (const FCapturedLogLine& Line : Capture.GetLines())
		{
			if (Line.Category == FName(TEXT("LogQuorvaneSDK")))
			{
				Trace.Add(Line.ToString());
			}
		}
		if (!Case.bBanners)
		{
			EXPECT_TRUE(Trace.IsEmpty()) << *FString::Join(Trace, TEXT("\n"));
			continue;
		}
		const TArray<FString> Banners = Trace.FilterByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("LogQuorvaneSDK: Warning: ")); });
		// Comparing the whole filtered list also proves that the banners are the only warnings in
		// this category, and that the request's pair closes before the response's pair opens.
		EXPECT_EQ(Banners, TArray<FString>({
			TEXT("LogQuorvaneSDK: Warning: ===== REQUEST >> >> >> >> >> >> >> >> >> >> >> >> >> >> ======"),
			TEXT("LogQuorvaneSDK: Warning: ============= >> >> >> >> >> >> >> >> >> >> >> >> >> >> ======"),
			TEXT("LogQuorvaneSDK: Warning: ===== << << << << << << << << << << << << << << RESPONSE ====="),
			TEXT("LogQuorvaneSDK: Warning: ===== << << << << << << << << << << << << << << =============="),
		}));
		// The URL opens the request's trace and the response's, each followed by its header block.
		const int32 SentURL = Trace.IndexOfByKey(TEXT("LogQuorvaneSDK: |||> URL: ") + GuestURL);
		ASSERT_NE(SentURL, INDEX_NONE);
		EXPECT_EQ(Trace[SentURL - 1], Banners[0]);
		// The line right after the URL is checked at level 1 only, where no body is traced.
		if (!Case.bBodies)
		{
			EXPECT_EQ(Trace[SentURL + 1], FString(TEXT("LogQuorvaneSDK: :::: HEADERS v v v ")));
		}
		const int32 ReceivedURL = Trace.IndexOfByPredicate([](const FString& Line) { return Line.StartsWith(TEXT("LogQuorvaneSDK: ||| From URL")); });
		ASSERT_NE(ReceivedURL, INDEX_NONE);
		EXPECT_EQ(Trace[ReceivedURL - 1], Banners[2]);
		EXPECT_EQ(Trace.Last(), Banners[3]);
		// Either body is enough to set this, so level 1 passes only if both are absent.
		const bool bBodies = Trace.ContainsByPredicate([](const FString& Line) {
			return Line.StartsWith(TEXT("LogQuorvaneSDK: |||> Request Content")) || Line.StartsWith(TEXT("LogQuorvaneSDK: ||| Response :"));
		});
		EXPECT_EQ(bBodies, Case.bBodies);
	}
}

TEST_F(FQuorvaneRequestLogTest, AFullLogStartsAnewBesideThePreviousOneAndAnOversizedReplyIsOnlyNoted)
{
	GetMutableDefault<UQuorvaneSDKSettings>()->MaxRequestLogMegabytes = 1;
	constexpr int64 Limit = 1024 * 1024;
	const FString Previous = LogDir / TEXT("LogQuorvaneHttpPetition.1.txt");

	// A log just short of its limit: the next entry moves it aside and a new file begins.
	SendGuest(0);
	const int64 Written = IFileManager::Get().FileSize(*LogPath());
	ASSERT_GT(Written, 0);
	// One byte for each character and no byte order mark, so the file ends at exactly 1,048,576 -
	// 200 = 1,048,376 bytes. With 600 bytes already written, 1,047,776 are added.
	ASSERT_TRUE(FFileHelper::SaveStringToFile(FString::ChrN(static_cast<int32>(Limit - 200 - Written), TEXT('x')), *LogPath(),
		FFileHelper::EEncodingOptions::ForceUTF8WithoutBOM, &IFileManager::Get(), FILEWRITE_Append));
	// The log is kept, since the padded file is what the next entry has to overflow.
	SendGuest(0, true);
	EXPECT_EQ(ReadEntries().Num(), 2);
	// The unchanged size shows that nothing more was added to the old file before it was moved.
	EXPECT_EQ(IFileManager::Get().FileSize(*Previous), Limit - 200);

	// A reply larger than a whole file, or only its pretty form (a number of two bytes is a line of 22), is delivered,
	// and the log notes its size in its place.
	FString Zeros = TEXT("0");
	// Gives 262,144 zeros in 524,287 characters, about half the limit, while the pretty form needs
	// 262,144 lines of 22 bytes, about 5.8 million.
	for (int32 Index = 1; Index < Limit / 4; ++Index)
	{
		Zeros += TEXT(",0");
	}
	const FString Replies[] = {
		TEXT("{\"error\":false,\"code\":200,\"message\":\"\",\"content\":{\"pad\":\"") + FString::ChrN(static_cast<int32>(Limit), TEXT('p')) + TEXT("\"}}"),
		TEXT("{\"error\":false,\"code\":200,\"message\":\"\",\"content\":{\"data\":[") + Zeros + TEXT("]}}"),
	};
	for (const FString& Reply : Replies)
	{
		SCOPED_TRACE(*Reply.Left(64));
		const TSharedRef<FScriptedHttpTransport> Transport = MakeShared<FScriptedHttpTransport>();
		FHttpModule::Get().SetTransportForTesting(Transport);
		const FScriptedHttpResponse Large = FScriptedHttpResponse::Make(200, Reply);
		Transport->SetDefaultResponse(Large);
		URecordingRequest::Outcomes().Reset();
		SendGuest(0);
		// Put back before this body's first assertion, so an early end cannot leave the scripted
		// transport installed.
		FHttpModule::Get().SetTransportForTesting(nullptr);
		ASSERT_EQ(URecordingRequest::Outcomes().Num(), 1);
		EXPECT_TRUE(URecordingRequest::Outcomes()[0].bSuccess);
		const TArray<FLogEntry> Entries = ReadEntries();
		ASSERT_EQ(Entries.Num(), 2);
		// The size noted is that of the body as received, even for the second reply, where only
		// the pretty form is over the limit.
		EXPECT_EQ(Entries[1].Last(), FString::Printf(TEXT("||| Response : (%d bytes, more than the request log keeps in one file; left out)"), Large.Content.Num()));
	}
}

TEST_F(FQuorvaneRequestLogTest, ALogThatCannotBeWrittenNeverFailsARequestAndIsReportedOnce)
{
	// No request has been sent yet, and symlink neither creates parent folders nor replaces an
	// existing path.
	IFileManager::Get().MakeDirectory(*LogDir, true);
	IFileManager::Get().Delete(*LogPath());
	// Every write to it fails as on a full disk.
	ASSERT_EQ(::symlink("/dev/full", *LogPath()), 0);
	URecordingRequest::Outcomes().Reset();
	FLogCapture Capture;
	// The log must be kept in both calls: deleting it would remove the link, and the next write
	// could create an ordinary file.
	SendGuest(0, true);
	SendGuest(0, true);
	ASSERT_EQ(URecordingRequest::Outcomes().Num(), 2);
	EXPECT_TRUE(URecordingRequest::Outcomes()[0].bSuccess);
	EXPECT_TRUE(URecordingRequest::Outcomes()[1].bSuccess);
	int32 Reports = 0;
	for (const FCapturedLogLine& Line : Capture.GetLines())
	{
		Reports += Line.Message.Contains(TEXT("could not be written; requests go on without it")) ? 1 : 0;
	}
	// One report for both requests together, not one for each.
	EXPECT_EQ(Reports, 1);
	EXPECT_TRUE(Capture.ContainsMessage(TEXT("No space left on device")));
	IFileManager::Get().Delete(*LogPath());
}
