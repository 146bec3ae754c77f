/*
 * Carries one HTTP request from its setters through sending to its completion delegate, and can be
 * run again once finished. ProcessRequest resets the state of the last run, registers with the
 * manager, checks the input and hands a copy of the data to the transport. Failures and cancels
 * are posted to the manager's queue instead of being reported on the spot, so completion goes
 * through Finish, called from the manager's Tick. The transport reports progress into shared
 * atomic counters, which Tick compares with the last delivered values.
 */
#include "HttpRequestImpl.h"

#include "HAL/PlatformTime.h"
#include "Http.h"
#include "HttpModule.h"
#include "HttpResponseImpl.h"
#include "HttpValidation.h"

#include <cmath>

namespace HostEngine::Private
{
	FString FHttpRequestImpl::GetURLParameter(const FString& ParameterName) const
	{
		return FindURLParameter(URL, ParameterName);
	}

	int32 FHttpRequestImpl::FindHeader(const FString& HeaderName) const
	{
		// Header names are matched without regard to case, so setting "accept" replaces the value
		// of an existing "Accept" and keeps the first spelling.
		return Headers.IndexOfByPredicate([&HeaderName](const TPair<FString, FString>& Header) { return Header.Key.Equals(HeaderName, ESearchCase::IgnoreCase); });
	}

	FString FHttpRequestImpl::GetHeader(const FString& HeaderName) const
	{
		const int32 Index = FindHeader(HeaderName);
		// A missing header and one with an empty value both give an empty string.
		return Index == INDEX_NONE ? FString() : Headers[Index].Value;
	}

	TArray<FString> FHttpRequestImpl::GetAllHeaders() const
	{
		TArray<FString> Result;
		Result.Reserve(Headers.Num());
		for (const TPair<FString, FString>& Header : Headers)
		{
			Result.Add(Header.Key + TEXT(": ") + Header.Value);
		}
		return Result;
	}

	void FHttpRequestImpl::SetVerb(const FString& InVerb)
	{
		Verb = InVerb.ToUpper();
	}

	void FHttpRequestImpl::SetContentAsString(const FString& ContentString)
	{
		// The length below counts the converted bytes, not the characters of the string.
		const std::string& Bytes = ContentString.ToStdString();
		Content = TArray<uint8>(reinterpret_cast<const uint8*>(Bytes.data()), static_cast<int32>(Bytes.size()));
	}

	void FHttpRequestImpl::SetHeader(const FString& HeaderName, const FString& HeaderValue)
	{
		// The value is never logged: headers carry credentials.
		if (!IsHttpToken(HeaderName) || !IsValidHeaderValue(HeaderValue))
		{
			UE_LOG(LogHttp, Warning, TEXT("Invalid header '%s' refused; the request will fail"), IsHttpToken(HeaderName) ? *HeaderName : TEXT("(bad name)"));
			// Remembered because SetHeader returns nothing; ProcessRequest reads it. Setting the
			// header again with a valid value does not clear it.
			InvalidInput = TEXT("invalid header");
			return;
		}
		const int32 Index = FindHeader(HeaderName);
		if (Index == INDEX_NONE)
		{
			Headers.Emplace(HeaderName, HeaderValue);
		}
		else
		{
			Headers[Index].Value = HeaderValue;
		}
	}

	void FHttpRequestImpl::AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue)
	{
		const int32 Index = FindHeader(HeaderName);
		if (Index != INDEX_NONE && !Headers[Index].Value.IsEmpty())
		{
			// "a" followed by "b" becomes "a, b". Going through SetHeader checks the joined value
			// too; an empty existing value is replaced, which avoids a leading comma.
			SetHeader(HeaderName, Headers[Index].Value + TEXT(", ") + AdditionalHeaderValue);
		}
		else
		{
			SetHeader(HeaderName, AdditionalHeaderValue);
		}
	}

	void FHttpRequestImpl::SetTimeout(float InTimeoutSecs)
	{
		// Zero, negative or non-finite would mean "forever"; the module's finite default applies instead.
		if (std::isfinite(InTimeoutSecs) && InTimeoutSecs > 0.0f)
		{
			Timeout = InTimeoutSecs;
		}
		else
		{
			Timeout.Reset();
		}
	}

	double FHttpRequestImpl::GetTimeoutSeconds() const
	{
		// The default is looked up at each call, so a request without its own timeout follows
		// later changes to the module's setting until it is sent.
		return Timeout.IsSet() ? static_cast<double>(Timeout.GetValue()) : static_cast<double>(FHttpModule::Get().GetHttpTimeout());
	}

	float FHttpRequestImpl::GetElapsedTime() const
	{
		if (Status == EHttpRequestStatus::NotStarted)
		{
			return 0.0f;
		}
		// Runs on while processing, then stays at the time Finish recorded.
		const double End = Status == EHttpRequestStatus::Processing ? FPlatformTime::Seconds() : EndSeconds;
		return static_cast<float>(End - StartSeconds);
	}

	bool FHttpRequestImpl::ProcessRequest()
	{
		if (Status == EHttpRequestStatus::Processing)
		{
			UE_LOG(LogHttp, Warning, TEXT("ProcessRequest on %s, which is already in progress"), *RedactURLForLog(URL));
			// This refusal brings no completion callback of its own, unlike the failures further
			// down, which return false and still complete through Tick.
			return false;
		}

		FHttpModule& Module = FHttpModule::Get();
		FHttpManager& Manager = Module.GetHttpManager();
		Response.Reset();
		FailureReason = EHttpFailureReason::None;
		bCancelRequested = false;
		// A new object for each run: late reports from an earlier transfer hold a weak pointer to
		// the old counters and cannot alter these.
		Progress = std::make_shared<FHttpProgress>();
		DeliveredBytesSent = 0;
		DeliveredBytesReceived = 0;
		StartSeconds = FPlatformTime::Seconds();
		EndSeconds = StartSeconds;
		Status = EHttpRequestStatus::Processing;
		RequestId = Manager.NextRequestId();
		// Registered before the input is checked, because Tick drops results whose id is not in
		// the map and a refused request would then never complete.
		Manager.AddRequest(RequestId, AsShared());

		FString Error;
		if (!IsSupportedHttpURL(URL, Error))
		{
			FailLater(EHttpFailureReason::ConnectionError, Error);
			return false;
		}
		if (!IsHttpToken(Verb))
		{
			FailLater(EHttpFailureReason::Other, TEXT("invalid verb"));
			return false;
		}
		if (!InvalidInput.IsEmpty())
		{
			FailLater(EHttpFailureReason::Other, InvalidInput);
			return false;
		}

		const double TotalTimeout = GetTimeoutSeconds();
		FHttpTransportRequest TransportRequest;
		TransportRequest.RequestId = RequestId;
		TransportRequest.Verb = Verb;
		TransportRequest.URL = URL;
		// Headers and content are copied, not moved, so the object still has them for another run.
		TransportRequest.Headers = Headers;
		TransportRequest.Content = Content;
		TransportRequest.TimeoutSeconds = TotalTimeout;
		// Connecting may not take longer than the whole request: a total of 10 seconds with a
		// connection limit of 30 gives 10.
		TransportRequest.ConnectTimeoutSeconds = std::min(TotalTimeout, static_cast<double>(Module.GetHttpConnectionTimeout()));
		TransportRequest.CaBundlePath = Module.GetCaBundlePath();
		TransportRequest.OnComplete = Manager.MakeCompletionCallback(RequestId);
		// May run on the transport's thread, so it only stores numbers and calls no delegate. Once
		// Finish has released the counters, a late report does nothing.
		TransportRequest.OnProgress = [WeakProgress = std::weak_ptr<FHttpProgress>(Progress)](uint64 BytesSent, uint64 BytesReceived)
		{
			if (const std::shared_ptr<FHttpProgress> Pinned = WeakProgress.lock())
			{
				Pinned->BytesSent.store(BytesSent, std::memory_order_relaxed);
				Pinned->BytesReceived.store(BytesReceived, std::memory_order_relaxed);
			}
		};

		// Kept so that a cancel reaches the transport that was given this request, even if the
		// module has switched to another since.
		Transport = Module.GetTransport();
		Transport->StartRequest(MoveTemp(TransportRequest));
		return true;
	}

	void FHttpRequestImpl::CancelRequest()
	{
		if (Status != EHttpRequestStatus::Processing || bCancelRequested)
		{
			return;
		}
		bCancelRequested = true;
		// There is no transport when ProcessRequest refused the input; the cancel is still posted
		// below.
		if (Transport)
		{
			Transport->CancelRequest(RequestId);
		}
		// Posted here without waiting for the transport to confirm, so the request completes on a
		// coming Tick whether or not the transport reports the cancel.
		FHttpTransportResult Result;
		Result.FailureReason = EHttpFailureReason::Cancelled;
		FHttpModule::Get().GetHttpManager().PostResult(RequestId, MoveTemp(Result));
	}

	void FHttpRequestImpl::FailLater(EHttpFailureReason Reason, const FString& Message)
	{
		// Queued so that the completion delegate does not run inside ProcessRequest, before its
		// caller has seen the return value.
		FHttpTransportResult Result;
		Result.FailureReason = Reason;
		Result.ErrorMessage = Message;
		FHttpModule::Get().GetHttpManager().PostResult(RequestId, MoveTemp(Result));
	}

	bool FHttpRequestImpl::HasProgressToDeliver() const
	{
		// Tested for difference, not growth, so a count that drops back is delivered as well.
		return Progress && ProgressDelegate.IsBound()
			&& (Progress->BytesSent.load(std::memory_order_relaxed) != DeliveredBytesSent
				|| Progress->BytesReceived.load(std::memory_order_relaxed) != DeliveredBytesReceived);
	}

	void FHttpRequestImpl::DeliverProgress()
	{
		if (!Progress)
		{
			return;
		}
		const uint64 Sent = Progress->BytesSent.load(std::memory_order_relaxed);
		const uint64 Received = Progress->BytesReceived.load(std::memory_order_relaxed);
		if (Sent == DeliveredBytesSent && Received == DeliveredBytesReceived)
		{
			return;
		}
		// Recorded before the delegate runs, so the same counts are not delivered again if the
		// callback leads back here.
		DeliveredBytesSent = Sent;
		DeliveredBytesReceived = Received;
		ProgressDelegate.ExecuteIfBound(AsShared(), Sent, Received);
	}

	void FHttpRequestImpl::Finish(FHttpTransportResult&& Result)
	{
		const TSharedRef<FHttpRequestImpl, ESPMode::ThreadSafe> KeepAlive = AsShared();
		EndSeconds = FPlatformTime::Seconds();
		Transport.Reset();

		// A cancel wins over a result that was queued first: if a complete answer was waiting when
		// CancelRequest was called, it is discarded here and the request ends as Cancelled.
		if (bCancelRequested)
		{
			Result = FHttpTransportResult();
			Result.FailureReason = EHttpFailureReason::Cancelled;
		}
		else
		{
			// Brings the counts up to date before completion: with 800 bytes delivered and 1000
			// reported, the delegate sees 1000 first. A cancel made in this callback comes too
			// late to change the result.
			DeliverProgress();
		}
		Progress.reset();

		// The response code plays no part: an answer with code 404 still ends as Succeeded, and
		// callers must check the code themselves.
		if (Result.bConnectedSuccessfully)
		{
			Response = MakeShared<FHttpResponseImpl, ESPMode::ThreadSafe>(URL, Result.ResponseCode, MoveTemp(Result.Headers), MoveTemp(Result.Content)).ToSharedPtr();
			FailureReason = EHttpFailureReason::None;
			Status = EHttpRequestStatus::Succeeded;
		}
		else
		{
			// A failed request never keeps the reason None; a result without a reason becomes
			// Other.
			FailureReason = Result.FailureReason == EHttpFailureReason::None ? EHttpFailureReason::Other : Result.FailureReason;
			Status = EHttpRequestStatus::Failed;
			if (FailureReason == EHttpFailureReason::Cancelled)
			{
				UE_LOG(LogHttp, Verbose, TEXT("%s %s cancelled"), IsHttpToken(Verb) ? *Verb : TEXT("(invalid verb)"), *RedactURLForLog(URL));
			}
			else
			{
				UE_LOG(LogHttp, Warning, TEXT("%s %s failed (%s): %s"), IsHttpToken(Verb) ? *Verb : TEXT("(invalid verb)"), *RedactURLForLog(URL), LexToString(FailureReason), *Result.ErrorMessage);
			}
		}

		// Comes last, when status, response and reason are all final, so the callback can read
		// them or call ProcessRequest again.
		CompleteDelegate.ExecuteIfBound(KeepAlive.ToSharedPtr(), Response, Status == EHttpRequestStatus::Succeeded);
	}
}

const TCHAR* LexToString(EHttpFailureReason Reason)
{
	switch (Reason)
	{
	case EHttpFailureReason::None: return TEXT("None");
	case EHttpFailureReason::ConnectionError: return TEXT("ConnectionError");
	case EHttpFailureReason::Cancelled: return TEXT("Cancelled");
	case EHttpFailureReason::TimedOut: return TEXT("TimedOut");
	case EHttpFailureReason::Other: return TEXT("Other");
	}
	// Reached only by a value outside the listed enumerators, such as one cast from an integer.
	return TEXT("Unknown");
}
