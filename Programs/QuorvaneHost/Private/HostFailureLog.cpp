/*
 * Listens to the global log, keeps the SDK's errors and the HTTP layer's warnings in one list, and
 * answers questions about the part after a mark. Serialize filters, shortens and stores lines as
 * they are logged, joining a failed request with the warning that explains it. The list is shared
 * by the logging threads and the callers, so it is read and written under the mutex.
 */
#include "HostFailureLog.h"

#include "HostConsole.h"
#include "Misc/OutputDeviceRedirector.h"

namespace
{
	const FName SdkCategory(TEXT("LogQuorvaneSDK"));
	const FName HttpCategory(TEXT("LogHttp"));
	constexpr int32 MaxLinesShown = 4;

	const TCHAR* const ErrorCodeLabel = TEXT("Quorvane HTTP ERROR CODE : ");
	const TCHAR* const ErrorMessageLabel = TEXT(" \n ERROR MESSAGE : ");
	const TCHAR* const ExtraLabel = TEXT(" \n ExtraErrorMessage : ");
	const TCHAR* const RequestFailedLabel = TEXT("Request failed: ");

	/** The error handler's three-line text as "<request's text>: <code> <message>"; any other line escaped as it is. */
	FString OneLine(const FString& Text)
	{
		const int32 MessageAt = Text.Find(ErrorMessageLabel, ESearchCase::CaseSensitive);
		const int32 ExtraAt = Text.Find(ExtraLabel, ESearchCase::CaseSensitive);
		// A missing extra label is caught too: Find then gives INDEX_NONE, which is -1 and so
		// below a found MessageAt.
		if (!Text.StartsWith(ErrorCodeLabel, ESearchCase::CaseSensitive) || MessageAt == INDEX_NONE || ExtraAt < MessageAt)
		{
			return HostConsole::Escaped(Text.TrimStartAndEnd());
		}
		const int32 CodeStart = FCString::Strlen(ErrorCodeLabel);
		const FString Code = Text.Mid(CodeStart, MessageAt - CodeStart).TrimStartAndEnd();
		const int32 MessageStart = MessageAt + FCString::Strlen(ErrorMessageLabel);
		const FString Message = Text.Mid(MessageStart, ExtraAt - MessageStart).TrimStartAndEnd();
		const FString Extra = Text.Mid(ExtraAt + FCString::Strlen(ExtraLabel)).TrimStartAndEnd();
		const FString Reported = FString::Printf(TEXT("%s %s"), *Code, *Message).TrimStartAndEnd();
		// Code 404, message "Not found" and extra "Get units" become "Get units: 404 Not found";
		// with no extra it is "404 Not found".
		return HostConsole::Escaped(Extra.IsEmpty() ? Reported : Extra + TEXT(": ") + Reported);
	}

	/** "POST <url> failed (Reason): detail" -> "Reason: detail". */
	FString TransportCause(const FString& Warning)
	{
		const int32 Reason = Warning.Find(TEXT(" failed ("), ESearchCase::CaseSensitive);
		if (Reason == INDEX_NONE)
		{
			return FString();
		}
		// Nine is the length of " failed (". "POST U failed (Timeout): no answer" is cut to
		// "Timeout): no answer" and becomes "Timeout: no answer"; with no detail, "Timeout)" loses
		// its last bracket.
		FString Cause = Warning.Mid(Reason + 9);
		Cause.ReplaceInline(TEXT("): "), TEXT(": "), ESearchCase::CaseSensitive);
		return Cause.EndsWith(TEXT(")")) ? Cause.LeftChop(1) : Cause;
	}
}

FHostFailureLog::FHostFailureLog()
{
	GLog->AddOutputDevice(this);
}

FHostFailureLog::~FHostFailureLog()
{
	// The log holds a plain pointer to this object, so it must let go before the object is
	// destroyed.
	GLog->RemoveOutputDevice(this);
}

void FHostFailureLog::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	// The mask drops the flag bits that can travel with a verbosity. Lower values are more severe,
	// so the comparisons below also admit Fatal.
	const ELogVerbosity::Type Level = static_cast<ELogVerbosity::Type>(Verbosity & ELogVerbosity::VerbosityMask);
	const bool bSdkError = Category == SdkCategory && Level <= ELogVerbosity::Error;
	// The HTTP layer says why an exchange ended without a reply only in its warning.
	const bool bTransport = Category == HttpCategory && Level <= ELogVerbosity::Warning && FString(V).Contains(TEXT(" failed ("));
	if (!bSdkError && !bTransport)
	{
		return;
	}
	std::lock_guard<std::mutex> Lock(Mutex);
	FString Text = OneLine(FString(V));
	// The request layer names the URL that got no reply; the HTTP layer said why just before.
	if (bSdkError && Text.StartsWith(RequestFailedLabel, ESearchCase::CaseSensitive))
	{
		const FString URL = Text.Mid(FCString::Strlen(RequestFailedLabel));
		// Newest first, so a URL requested several times gets its latest warning. Text is already
		// escaped, as the stored entries are, so URL can be compared as it stands.
		for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
		{
			if (!Entries[Index].bFailure && Entries[Index].Text.Contains(URL, ESearchCase::CaseSensitive))
			{
				Text += TEXT(" (") + TransportCause(Entries[Index].Text) + TEXT(")");
				break;
			}
		}
	}
	Entries.Add({bSdkError, Text});
}

int32 FHostFailureLog::Mark() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Entries are added but not removed, so a count stays valid as a start index.
	return Entries.Num();
}

TArray<FString> FHostFailureLog::FailuresSince(int32 Mark) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	TArray<FString> Failures;
	for (int32 Index = FMath::Max(Mark, 0); Index < Entries.Num(); ++Index)
	{
		if (Entries[Index].bFailure)
		{
			Failures.Add(Entries[Index].Text);
		}
	}
	return Failures;
}

FString FHostFailureLog::TransportErrorSince(int32 Mark, const FString& URL) const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	for (int32 Index = Entries.Num() - 1; Index >= FMath::Max(Mark, 0); --Index)
	{
		const FEntry& Entry = Entries[Index];
		// Stored text is escaped, so URL must be escaped as well to match; an empty URL accepts
		// the newest warning whatever it was for.
		if (!Entry.bFailure && (URL.IsEmpty() || Entry.Text.Contains(HostConsole::Escaped(URL), ESearchCase::CaseSensitive)))
		{
			return TransportCause(Entry.Text);
		}
	}
	return FString();
}

FString FHostFailureLog::DescribeSince(int32 Mark) const
{
	// The same failure of several requests (one per unit group, say) is told once, with its count.
	TArray<TPair<FString, int32>> Distinct;
	// No lock is taken here: FailuresSince takes it, and one thread cannot lock a std::mutex
	// twice.
	for (const FString& Failure : FailuresSince(Mark))
	{
		TPair<FString, int32>* Seen = Distinct.FindByPredicate([&Failure](const TPair<FString, int32>& Entry) { return Entry.Key == Failure; });
		if (Seen)
		{
			++Seen->Value;
		}
		else
		{
			Distinct.Emplace(Failure, 1);
		}
	}
	TArray<FString> Shown;
	for (int32 Index = 0; Index < Distinct.Num() && Index < MaxLinesShown; ++Index)
	{
		// Failures A, B, A print as "A (2 times); B"; six distinct ones print four and then "; and
		// 2 more".
		Shown.Add(Distinct[Index].Value > 1 ? FString::Printf(TEXT("%s (%d times)"), *Distinct[Index].Key, Distinct[Index].Value) : Distinct[Index].Key);
	}
	FString Text = FString::Join(Shown, TEXT("; "));
	if (Distinct.Num() > MaxLinesShown)
	{
		Text += FString::Printf(TEXT("; and %d more"), Distinct.Num() - MaxLinesShown);
	}
	return Text;
}
