// A transport for tests: canned replies, a record of every request, and replies held back and released in
// whatever order the test chooses.
#pragma once

#include "HttpTransport.h"

#include <mutex>
#include <optional>

/** One canned reply. */
struct HTTP_API FScriptedHttpResponse
{
	int32 ResponseCode = 200;
	/** Name and value, in order. */
	TArray<TPair<FString, FString>> Headers;
	TArray<uint8> Content;
	/** No response at all: the request fails with this reason instead. */
	EHttpFailureReason FailureReason = EHttpFailureReason::None;

	static FScriptedHttpResponse Make(int32 ResponseCode, const FString& Body, const FString& ContentType = TEXT("application/json"));
	static FScriptedHttpResponse Failure(EHttpFailureReason Reason = EHttpFailureReason::ConnectionError);
};

/** A request as the scripted transport received it. */
struct HTTP_API FRecordedHttpRequest
{
	uint64 RequestId = 0;
	FString Verb;
	FString URL;
	TArray<TPair<FString, FString>> Headers;
	TArray<uint8> Content;
	double TimeoutSeconds = 0.0;

	/** Value of the first header of that name (any case); empty when absent. */
	FString GetHeader(const FString& Name) const;
	bool HasHeader(const FString& Name) const;
	FString GetContentAsString() const;
};

/**
 * Replies are chosen when a request arrives: first from the queue for its URL (an exact match, or a key
 * without query that equals the URL's part before '?'), then from the queue in order, then the default reply
 * (a connection failure unless set). While holding, requests wait until released.
 */
class HTTP_API FScriptedHttpTransport : public IHttpTransport
{
public:
	void EnqueueResponse(FScriptedHttpResponse Response);
	void EnqueueResponseForURL(const FString& URL, FScriptedHttpResponse Response);
	void SetDefaultResponse(FScriptedHttpResponse Response);

	/** While on, requests are held with their reply until released; turning it off releases nothing. */
	void SetHoldReplies(bool bHold);
	/** Ids of held requests, in arrival order. */
	TArray<uint64> GetHeldRequestIds() const;
	/** Completes a held request with its chosen reply, or with the given one. False if it is not held. */
	bool Release(uint64 RequestId);
	bool Release(uint64 RequestId, FScriptedHttpResponse Response);
	/** Releases every held request in arrival order; returns how many. */
	int32 ReleaseAll();

	TArray<FRecordedHttpRequest> GetRecordedRequests() const;
	int32 NumRecordedRequests() const;
	void ClearRecordedRequests();
	/** Cancelled request ids, in order. */
	TArray<uint64> GetCancelledRequestIds() const;

	virtual void StartRequest(FHttpTransportRequest&& Request) override;
	virtual void CancelRequest(uint64 RequestId) override;

private:
	struct FHeld
	{
		uint64 RequestId = 0;
		TFunction<void(FHttpTransportResult&&)> OnComplete;
		std::optional<FScriptedHttpResponse> Reply;
	};

	std::optional<FScriptedHttpResponse> TakeReplyLocked(const FString& URL);
	static FHttpTransportResult ToResult(const FScriptedHttpResponse& Response);

	mutable std::mutex Mutex;
	TArray<FScriptedHttpResponse> InOrder;
	TArray<TPair<FString, TArray<FScriptedHttpResponse>>> ByURL;
	std::optional<FScriptedHttpResponse> DefaultResponse;
	bool bHoldReplies = false;
	TArray<FHeld> Held;
	TArray<FRecordedHttpRequest> Recorded;
	TArray<uint64> Cancelled;
};
