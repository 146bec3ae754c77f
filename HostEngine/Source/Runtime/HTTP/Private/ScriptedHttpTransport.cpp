/*
 * Answers requests from replies queued beforehand, without touching a network. StartRequest
 * records the request and picks its reply, then either completes it at once or, while replies are
 * held, parks it until Release or CancelRequest. One mutex guards the queues, records and held
 * entries, and completion callbacks run after it is unlocked so that they can call back into the
 * transport.
 */
#include "ScriptedHttpTransport.h"

FScriptedHttpResponse FScriptedHttpResponse::Make(int32 InResponseCode, const FString& Body, const FString& ContentType)
{
	FScriptedHttpResponse Response;
	Response.ResponseCode = InResponseCode;
	if (!ContentType.IsEmpty())
	{
		Response.Headers.Emplace(FString(TEXT("Content-Type")), ContentType);
	}
	const std::string& Bytes = Body.ToStdString();
	Response.Content = TArray<uint8>(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
	return Response;
}

FScriptedHttpResponse FScriptedHttpResponse::Failure(EHttpFailureReason Reason)
{
	FScriptedHttpResponse Response;
	Response.ResponseCode = 0;
	// None would make ToResult treat this as a success with response code 0, so it becomes
	// ConnectionError.
	Response.FailureReason = Reason == EHttpFailureReason::None ? EHttpFailureReason::ConnectionError : Reason;
	return Response;
}

FString FRecordedHttpRequest::GetHeader(const FString& Name) const
{
	const TPair<FString, FString>* Found = Headers.FindByPredicate([&Name](const TPair<FString, FString>& Header) { return Header.Key.Equals(Name, ESearchCase::IgnoreCase); });
	return Found ? Found->Value : FString();
}

// Tells a header sent with an empty value from one that is absent, which GetHeader cannot.
bool FRecordedHttpRequest::HasHeader(const FString& Name) const
{
	return Headers.ContainsByPredicate([&Name](const TPair<FString, FString>& Header) { return Header.Key.Equals(Name, ESearchCase::IgnoreCase); });
}

FString FRecordedHttpRequest::GetContentAsString() const
{
	return FString(std::string_view(reinterpret_cast<const char*>(Content.GetData()), static_cast<size_t>(Content.Num())));
}

void FScriptedHttpTransport::EnqueueResponse(FScriptedHttpResponse Response)
{
	std::lock_guard Lock(Mutex);
	InOrder.Add(MoveTemp(Response));
}

void FScriptedHttpTransport::EnqueueResponseForURL(const FString& URL, FScriptedHttpResponse Response)
{
	std::lock_guard Lock(Mutex);
	TPair<FString, TArray<FScriptedHttpResponse>>* Queue = ByURL.FindByPredicate([&URL](const auto& Entry) { return Entry.Key.Equals(URL); });
	if (!Queue)
	{
		Queue = &ByURL.Emplace_GetRef(URL, TArray<FScriptedHttpResponse>());
	}
	Queue->Value.Add(MoveTemp(Response));
}

void FScriptedHttpTransport::SetDefaultResponse(FScriptedHttpResponse Response)
{
	std::lock_guard Lock(Mutex);
	DefaultResponse = MoveTemp(Response);
}

void FScriptedHttpTransport::SetHoldReplies(bool bHold)
{
	std::lock_guard Lock(Mutex);
	bHoldReplies = bHold;
}

// A snapshot in the order the requests were held; an id may already be released or cancelled by
// the time the caller uses it.
TArray<uint64> FScriptedHttpTransport::GetHeldRequestIds() const
{
	std::lock_guard Lock(Mutex);
	TArray<uint64> Ids;
	for (const FHeld& Entry : Held)
	{
		Ids.Add(Entry.RequestId);
	}
	return Ids;
}

bool FScriptedHttpTransport::Release(uint64 RequestId)
{
	std::unique_lock Lock(Mutex);
	const int32 Index = Held.IndexOfByPredicate([RequestId](const FHeld& Entry) { return Entry.RequestId == RequestId; });
	if (Index == INDEX_NONE)
	{
		return false;
	}
	// Taken out of the list before its callback runs, so a second Release for the same id finds
	// nothing and returns false.
	FHeld Entry = MoveTemp(Held[Index]);
	Held.RemoveAt(Index);
	Lock.unlock();

	FHttpTransportResult Result;
	if (Entry.Reply)
	{
		Result = ToResult(*Entry.Reply);
	}
	else
	{
		Result.FailureReason = EHttpFailureReason::ConnectionError;
		Result.ErrorMessage = TEXT("no scripted reply");
	}
	Entry.OnComplete(MoveTemp(Result));
	return true;
}

// Replaces whatever reply was picked at the start. The inner scope drops the lock before the other
// overload takes it again; if a cancel comes in between, that call returns false.
bool FScriptedHttpTransport::Release(uint64 RequestId, FScriptedHttpResponse Response)
{
	{
		std::lock_guard Lock(Mutex);
		FHeld* Entry = Held.FindByPredicate([RequestId](const FHeld& Candidate) { return Candidate.RequestId == RequestId; });
		if (!Entry)
		{
			return false;
		}
		Entry->Reply = MoveTemp(Response);
	}
	return Release(RequestId);
}

int32 FScriptedHttpTransport::ReleaseAll()
{
	int32 Released = 0;
	// Walks a copy of the ids, so callbacks may change the held list. Requests that get held
	// during the loop stay held, and ones cancelled meanwhile are not counted.
	for (const uint64 RequestId : GetHeldRequestIds())
	{
		Released += Release(RequestId) ? 1 : 0;
	}
	return Released;
}

TArray<FRecordedHttpRequest> FScriptedHttpTransport::GetRecordedRequests() const
{
	std::lock_guard Lock(Mutex);
	return Recorded;
}

int32 FScriptedHttpTransport::NumRecordedRequests() const
{
	std::lock_guard Lock(Mutex);
	return Recorded.Num();
}

void FScriptedHttpTransport::ClearRecordedRequests()
{
	std::lock_guard Lock(Mutex);
	Recorded.Reset();
}

TArray<uint64> FScriptedHttpTransport::GetCancelledRequestIds() const
{
	std::lock_guard Lock(Mutex);
	return Cancelled;
}

void FScriptedHttpTransport::StartRequest(FHttpTransportRequest&& Request)
{
	std::unique_lock Lock(Mutex);
	FRecordedHttpRequest& Record = Recorded.AddDefaulted_GetRef();
	Record.RequestId = Request.RequestId;
	Record.Verb = Request.Verb;
	Record.URL = Request.URL;
	Record.Headers = Request.Headers;
	// Copied, not moved, because the body's size is still needed for the progress report.
	Record.Content = Request.Content;
	Record.TimeoutSeconds = Request.TimeoutSeconds;

	// Picked even when the reply will be held, so replies are matched in the order requests start,
	// not the order they are released.
	std::optional<FScriptedHttpResponse> Reply = TakeReplyLocked(Request.URL);
	if (bHoldReplies)
	{
		// OnProgress is not kept, so a held request reports its completion but no progress.
		Held.Add(FHeld{Request.RequestId, MoveTemp(Request.OnComplete), MoveTemp(Reply)});
		return;
	}
	Lock.unlock();

	FHttpTransportResult Result;
	if (Reply)
	{
		Result = ToResult(*Reply);
	}
	else
	{
		Result.FailureReason = EHttpFailureReason::ConnectionError;
		Result.ErrorMessage = TEXT("no scripted reply");
	}
	// One report with the final sizes, before the result is moved away: a 3-byte body with a
	// 5-byte reply reports 3 and 5. Failures report none.
	if (Request.OnProgress && Result.bConnectedSuccessfully)
	{
		Request.OnProgress(static_cast<uint64>(Request.Content.Num()), static_cast<uint64>(Result.Content.Num()));
	}
	// Reported right away: the module still delivers it on the next tick, never inside ProcessRequest.
	Request.OnComplete(MoveTemp(Result));
}

void FScriptedHttpTransport::CancelRequest(uint64 RequestId)
{
	std::lock_guard Lock(Mutex);
	// Noted even when the id is not held. A held entry is dropped without calling its completion.
	Cancelled.Add(RequestId);
	Held.RemoveAll([RequestId](const FHeld& Entry) { return Entry.RequestId == RequestId; });
}

std::optional<FScriptedHttpResponse> FScriptedHttpTransport::TakeReplyLocked(const FString& URL)
{
	const std::string& Text = URL.ToStdString();
	const FString WithoutQuery(std::string_view(Text).substr(0, Text.find('?')));
	for (const bool bExact : {true, false})
	{
		for (TPair<FString, TArray<FScriptedHttpResponse>>& Entry : ByURL)
		{
			const bool bMatches = bExact ? Entry.Key.Equals(URL) : (!Entry.Key.Contains(TEXT("?")) && Entry.Key.Equals(WithoutQuery));
			// A used-up queue stays in the list but is passed over, so the search goes on to the
			// next source.
			if (bMatches && !Entry.Value.IsEmpty())
			{
				FScriptedHttpResponse Reply = MoveTemp(Entry.Value[0]);
				Entry.Value.RemoveAt(0);
				return Reply;
			}
		}
	}
	if (!InOrder.IsEmpty())
	{
		FScriptedHttpResponse Reply = MoveTemp(InOrder[0]);
		InOrder.RemoveAt(0);
		return Reply;
	}
	// Copied rather than taken, so it can answer any number of requests.
	return DefaultResponse;
}

FHttpTransportResult FScriptedHttpTransport::ToResult(const FScriptedHttpResponse& Response)
{
	FHttpTransportResult Result;
	// A scripted failure drops the code, headers and body.
	if (Response.FailureReason != EHttpFailureReason::None)
	{
		Result.FailureReason = Response.FailureReason;
		Result.ErrorMessage = TEXT("scripted failure");
		return Result;
	}
	// Any status counts as connected here, so a scripted 404 is still a success for the transport.
	Result.bConnectedSuccessfully = true;
	Result.ResponseCode = Response.ResponseCode;
	for (const TPair<FString, FString>& Header : Response.Headers)
	{
		Result.Headers.Add(Header.Key + TEXT(": ") + Header.Value);
	}
	Result.Content = Response.Content;
	return Result;
}
