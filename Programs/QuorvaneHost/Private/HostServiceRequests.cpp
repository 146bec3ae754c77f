/*
 * Keeps a ledger of HTTP traffic, fed by two delegates of the engine's HTTP manager, and turns it
 * into pass or fail answers for the stages. A start puts the verb and route in InProgress; an end
 * takes them out and appends a judged entry to Ended. Entries are not removed, so an index into
 * Ended works as a mark for whatever ends later. The judgement is made once, at completion;
 * waiting and describing only read its text, where empty means success.
 */
#include "HostServiceRequests.h"

#include "Dom/JsonObject.h"
#include "HostConsole.h"
#include "HostFailureLog.h"
#include "HttpManager.h"
#include "HttpModule.h"
#include "Interfaces/IHttpResponse.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

namespace
{
	constexpr int32 MaxFailuresShown = 3;
	/** Larger replies are listings; their envelope is judged from its head rather than decoded a second time. */
	constexpr int32 MaxDecodedReplyBytes = 1024 * 1024;
	constexpr int32 ReplyHeadBytes = 4096;

	/** Whether the head of a large reply says "error": true (the service puts the envelope's fields first). */
	bool HeadReportsError(const FString& Body)
	{
		FString Head = Body.Left(ReplyHeadBytes);
		// Spaces go so that "error": true and "error":true match the same pattern.
		Head.ReplaceInline(TEXT(" "), TEXT(""), ESearchCase::CaseSensitive);
		return Head.Contains(TEXT("\"error\":true"), ESearchCase::CaseSensitive);
	}
}

// The log is held by reference and read whenever a request ends without a reply, so it must
// outlive this object.
FHostServiceRequests::FHostServiceRequests(const FHostFailureLog& InFailures)
	: Failures(InFailures)
{
	FHttpManager& Manager = FHttpModule::Get().GetHttpManager();
	// CreateRaw stores a bare pointer and keeps nothing alive, so the destructor has to unbind.
	// Each event has one slot, so a second instance would take these callbacks over.
	Manager.SetRequestAddedDelegate(FHttpManagerRequestAddedDelegate::CreateRaw(this, &FHostServiceRequests::OnAdded));
	Manager.SetRequestCompletedDelegate(FHttpManagerRequestCompletedDelegate::CreateRaw(this, &FHostServiceRequests::OnCompleted));
}

FHostServiceRequests::~FHostServiceRequests()
{
	FHttpManager& Manager = FHttpModule::Get().GetHttpManager();
	Manager.SetRequestAddedDelegate(FHttpManagerRequestAddedDelegate());
	Manager.SetRequestCompletedDelegate(FHttpManagerRequestCompletedDelegate());
}

void FHostServiceRequests::OnAdded(const FHttpRequestRef& Request)
{
	++Added;
	InProgress.Add(Request->GetVerb() + TEXT(" ") + RouteOf(Request->GetURL()));
}

void FHostServiceRequests::OnCompleted(const FHttpRequestRef& Request)
{
	// Two requests in flight to one route share the same text; RemoveSingle takes out one and
	// leaves the other counted as in progress.
	InProgress.RemoveSingle(Request->GetVerb() + TEXT(" ") + RouteOf(Request->GetURL()));
	FEnded& Entry = Ended.AddDefaulted_GetRef();
	Entry.Verb = Request->GetVerb();
	Entry.URL = Request->GetURL();
	const FHttpResponsePtr Response = Request->GetResponse();
	Entry.HttpStatus = Response.IsValid() ? Response->GetResponseCode() : 0;
	Entry.Failure = JudgeOutcome(*Request);
}

// Works from the transport inwards: no reply, then a reply from outside the API root, then a large
// API reply, then a decoded one. The first case that applies settles the outcome.
FString FHostServiceRequests::JudgeOutcome(const IHttpRequest& Request) const
{
	const FHttpResponsePtr Response = Request.GetResponse();
	if (!Response.IsValid())
	{
		// A request the session itself cancelled (play ended while a poll was out) is no failure of the service.
		if (Request.GetFailureReason() == EHttpFailureReason::Cancelled)
		{
			return FString();
		}
		// The log's own text for this URL is preferred; the engine's failure reason is the
		// fallback when the log has none.
		FString Transport = Failures.TransportErrorSince(0, Request.GetURL());
		return FString::Printf(TEXT("no reply from the service (%s)"), Transport.IsEmpty() ? LexToString(Request.GetFailureReason()) : *Transport);
	}
	const int32 Status = Response->GetResponseCode();
	if (!Request.GetURL().StartsWith(UQuorvaneSDKSettings::GetApiURL(), ESearchCase::CaseSensitive))
	{
		// The CDN answers with files: only the status says it failed.
		return Status >= 400 ? FString::Printf(TEXT("HTTP %d"), Status) : FString();
	}
	const FString Body = Response->GetContentAsString();
	if (Body.Len() > MaxDecodedReplyBytes)
	{
		// A large reply passes with a status under 400, an opening brace and no error flag in its
		// head. The message gives only status and size, as the envelope's code and message are not
		// decoded here.
		return Status >= 400 || !Body.TrimStart().StartsWith(TEXT("{")) || HeadReportsError(Body)
			? FString::Printf(TEXT("HTTP %d, an error reply of %d bytes"), Status, Body.Len())
			: FString();
	}
	TSharedPtr<FJsonObject> Envelope;
	if (!FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Body), Envelope) || !Envelope.IsValid())
	{
		return FString::Printf(TEXT("HTTP %d, not the service's JSON reply (%s)"), Status, *HostConsole::Escaped(Response->GetContentType()));
	}
	// A reply without an "error" field leaves this false and is judged by its status alone.
	bool bError = false;
	Envelope->TryGetBoolField(TEXT("error"), bError);
	if (!bError && Status < 400)
	{
		return FString();
	}
	double Code = 0.0;
	FString Message;
	const bool bCode = Envelope->TryGetNumberField(TEXT("code"), Code);
	Envelope->TryGetStringField(TEXT("message"), Message);
	// Code 500 with the message "Internal service error" becomes "500 Internal service error".
	// With neither field, the trim leaves nothing and the status stands alone.
	const FString Reported = FString::Printf(TEXT("%s %s"), bCode ? *FString::Printf(TEXT("%.0f"), Code) : TEXT(""), *HostConsole::Escaped(Message)).TrimStartAndEnd();
	return Reported.IsEmpty() ? FString::Printf(TEXT("HTTP %d"), Status) : FString::Printf(TEXT("HTTP %d, %s"), Status, *Reported);
}

FString FHostServiceRequests::RouteOf(const FString& URL)
{
	FString Route = URL;
	int32 Query = INDEX_NONE;
	// The query goes first, so a slash or "://" inside it cannot mislead the searches below.
	if (Route.FindChar(TEXT('?'), Query))
	{
		Route.LeftInline(Query);
	}
	const FString ApiRoot = UQuorvaneSDKSettings::GetApiURL();
	if (!ApiRoot.IsEmpty() && Route.StartsWith(ApiRoot, ESearchCase::CaseSensitive))
	{
		return HostConsole::Escaped(Route.RightChop(ApiRoot.Len()));
	}
	// Anything else by its path: "https://host:port/cdn/images/a.png" is "/cdn/images/a.png".
	const int32 Scheme = Route.Find(TEXT("://"), ESearchCase::CaseSensitive);
	// The search starts 3 characters on, past "://", so the first slash found begins the path.
	// Without a scheme or a path the text is returned whole.
	const int32 Path = Scheme == INDEX_NONE ? INDEX_NONE : Route.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Scheme + 3);
	return HostConsole::Escaped(Path == INDEX_NONE ? Route : Route.RightChop(Path));
}

TArray<FString> FHostServiceRequests::FailuresSince(int32 InMark) const
{
	TArray<FString> Lines;
	for (int32 Index = FMath::Max(InMark, 0); Index < Ended.Num(); ++Index)
	{
		if (!Ended[Index].Failure.IsEmpty())
		{
			Lines.Add(FString::Printf(TEXT("%s %s: %s"), *Ended[Index].Verb, *RouteOf(Ended[Index].URL), *Ended[Index].Failure));
		}
	}
	return Lines;
}

FString FHostServiceRequests::DescribeFailuresSince(int32 InMark) const
{
	const TArray<FString> Lines = FailuresSince(InMark);
	// With no failures the count is 0, so the array and the text stay empty.
	TArray<FString> Shown(Lines.GetData(), FMath::Min(Lines.Num(), MaxFailuresShown));
	FString Text = FString::Join(Shown, TEXT("; "));
	if (Lines.Num() > MaxFailuresShown)
	{
		Text += FString::Printf(TEXT("; and %d more"), Lines.Num() - MaxFailuresShown);
	}
	return Text;
}

bool FHostServiceRequests::WaitFor(int32 InMark, const TFunction<bool()>& Done, const FString& What, FString& OutError) const
{
	const double Seconds = HostConsole::ServiceWaitSeconds();
	// The same test as in FailuresSince, but it builds no text and stops at the first failure,
	// since the wait evaluates it repeatedly.
	const auto HasFailed = [this, InMark]() {
		for (int32 Index = FMath::Max(InMark, 0); Index < Ended.Num(); ++Index)
		{
			if (!Ended[Index].Failure.IsEmpty())
			{
				return true;
			}
		}
		return false;
	};
	// A failure ends the wait only once the other requests have ended too, so the message can
	// count them all. The second function returns a number that changes at every start and end, as
	// neither term ever falls.
	const bool bSettled = HostConsole::WaitFor([this, &Done, &HasFailed]() { return InProgress.IsEmpty() && (HasFailed() || Done()); }, Seconds,
		[this]() { return Added + Ended.Num(); });
	// Failures are looked at before the timeout, so a step that suffers both reports the failed
	// request as its cause.
	const FString Failed = DescribeFailuresSince(InMark);
	if (!Failed.IsEmpty())
	{
		OutError = FString::Printf(TEXT("%s failed: %s"), *What, *Failed);
		return false;
	}
	if (!bSettled)
	{
		OutError = FString::Printf(TEXT("%s %s%s"), *What, *HostConsole::TimedOut(Seconds),
			InProgress.IsEmpty() ? TEXT("") : *FString::Printf(TEXT(" waiting for %s"), *InProgress[0]));
		return false;
	}
	return true;
}

bool FHostServiceRequests::WaitForAnswers(int32 InMark, const FString& What, FString& OutError) const
{
	// With a condition that already holds, only InProgress and the failures decide. The requests
	// must therefore have been sent before this call, or there is nothing to wait for.
	return WaitFor(InMark, []() { return true; }, What, OutError);
}
