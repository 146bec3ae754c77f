#pragma once

#include "Interfaces/IHttpBase.h"
#include "Delegates/Delegate.h"

namespace EHttpRequestStatus
{
	enum Type
	{
		NotStarted,
		Processing,
		/** Ended without a response: refused, unreachable, TLS failure, timed out or cancelled. */
		Failed,
		/** A response arrived, whatever its status code. */
		Succeeded,
	};

	inline const TCHAR* ToString(Type Status)
	{
		switch (Status)
		{
		case NotStarted: return TEXT("NotStarted");
		case Processing: return TEXT("Processing");
		case Failed: return TEXT("Failed");
		case Succeeded: return TEXT("Succeeded");
		}
		return TEXT("Unknown");
	}

	inline bool IsFinished(Type Status)
	{
		return Status == Failed || Status == Succeeded;
	}
}

/** Why a request ended without a response. */
enum class EHttpFailureReason : uint8
{
	None,
	/** Bad or unsupported URL, DNS, connect or TLS failure, or the connection closed before a status line. */
	ConnectionError,
	Cancelled,
	TimedOut,
	Other,
};

HTTP_API const TCHAR* LexToString(EHttpFailureReason Reason);

DECLARE_DELEGATE_ThreeParams(FHttpRequestCompleteDelegate, FHttpRequestPtr /*Request*/, FHttpResponsePtr /*Response*/, bool /*bConnectedSuccessfully*/);
DECLARE_DELEGATE_ThreeParams(FHttpRequestProgressDelegate64, FHttpRequestPtr /*Request*/, uint64 /*BytesSent*/, uint64 /*BytesReceived*/);

/**
 * One HTTP request. Used on the game thread only; its completion (and progress) are delivered there by
 * FHttpManager::Tick, never inside ProcessRequest.
 */
class HTTP_API IHttpRequest : public IHttpBase
{
public:
	virtual const FString& GetVerb() const = 0;
	/** GET unless set. */
	virtual void SetVerb(const FString& Verb) = 0;
	virtual void SetURL(const FString& URL) = 0;

	virtual void SetContent(const TArray<uint8>& ContentPayload) = 0;
	virtual void SetContent(TArray<uint8>&& ContentPayload) = 0;
	/** Sends the string's UTF-8 bytes. */
	virtual void SetContentAsString(const FString& ContentString) = 0;

	/** Headers are sent in the order first set; setting a name again replaces its value in place. */
	virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) = 0;
	/** Appends ", Value" to an existing header, or sets it. */
	virtual void AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue) = 0;

	/** Total time allowed for the request, in seconds; the module's timeout applies otherwise. */
	virtual void SetTimeout(float InTimeoutSecs) = 0;
	virtual void ClearTimeout() = 0;
	virtual TOptional<float> GetTimeout() const = 0;

	/**
	 * Starts the request. Returns false when it cannot start (bad URL, unsupported scheme, already in
	 * progress); except when already in progress, the failure is still delivered to the completion
	 * delegate on a later tick, so a caller that only waits for the delegate always finishes.
	 */
	virtual bool ProcessRequest() = 0;
	/** Ends a request in progress; its completion is delivered as failed (Cancelled) on the next tick. */
	virtual void CancelRequest() = 0;

	virtual EHttpRequestStatus::Type GetStatus() const = 0;
	virtual EHttpFailureReason GetFailureReason() const = 0;
	/** The response once one arrived; null otherwise. */
	virtual FHttpResponsePtr GetResponse() const = 0;
	/** Seconds since ProcessRequest, frozen at completion. */
	virtual float GetElapsedTime() const = 0;

	virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() = 0;
	virtual FHttpRequestProgressDelegate64& OnRequestProgress64() = 0;
};
