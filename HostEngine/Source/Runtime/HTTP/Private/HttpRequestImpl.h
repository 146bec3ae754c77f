/*
 * Keeps everything about one request in one object: what the caller sets, the state while it runs,
 * and the result. The setters fill the URL, verb, headers, body and timeout before ProcessRequest.
 * After that, the transport's thread shares only the atomic counters, while the manager's tick
 * uses HasProgressToDeliver, DeliverProgress and Finish to bring progress and the result to the
 * delegates.
 */
#pragma once

#include "Interfaces/IHttpRequest.h"
#include "HttpTransport.h"

#include <atomic>
#include <memory>

namespace HostEngine::Private
{
	/** Bytes moved so far, written by the transport's thread and read by the tick. */
	struct FHttpProgress
	{
		/* Two separate atomics, so a reader can see a new sent count beside an older received
		   count; the pair is not one snapshot. */
		std::atomic<uint64> BytesSent{0};
		std::atomic<uint64> BytesReceived{0};
	};

	/* Shared-from-this needs the object to be owned by a shared pointer, and the thread-safe mode
	   has to match the one in FHttpRequestPtr. */
	class FHttpRequestImpl final : public IHttpRequest, public TSharedFromThis<FHttpRequestImpl, ESPMode::ThreadSafe>
	{
	public:
		virtual const FString& GetURL() const override { return URL; }
		virtual FString GetURLParameter(const FString& ParameterName) const override;
		virtual FString GetHeader(const FString& HeaderName) const override;
		virtual TArray<FString> GetAllHeaders() const override;
		virtual FString GetContentType() const override { return GetHeader(TEXT("Content-Type")); }
		/* The size of the stored body, whatever a Content-Length header set by the caller says. */
		virtual uint64 GetContentLength() const override { return static_cast<uint64>(Content.Num()); }
		virtual const TArray<uint8>& GetContent() const override { return Content; }

		virtual const FString& GetVerb() const override { return Verb; }
		virtual void SetVerb(const FString& InVerb) override;
		virtual void SetURL(const FString& InURL) override { URL = InURL; }
		virtual void SetContent(const TArray<uint8>& ContentPayload) override { Content = ContentPayload; }
		virtual void SetContent(TArray<uint8>&& ContentPayload) override { Content = MoveTemp(ContentPayload); }
		virtual void SetContentAsString(const FString& ContentString) override;
		virtual void SetHeader(const FString& HeaderName, const FString& HeaderValue) override;
		virtual void AppendToHeader(const FString& HeaderName, const FString& AdditionalHeaderValue) override;
		virtual void SetTimeout(float InTimeoutSecs) override;
		virtual void ClearTimeout() override { Timeout.Reset(); }
		virtual TOptional<float> GetTimeout() const override { return Timeout; }

		virtual bool ProcessRequest() override;
		virtual void CancelRequest() override;

		virtual EHttpRequestStatus::Type GetStatus() const override { return Status; }
		virtual EHttpFailureReason GetFailureReason() const override { return FailureReason; }
		virtual FHttpResponsePtr GetResponse() const override { return Response; }
		virtual float GetElapsedTime() const override;

		virtual FHttpRequestCompleteDelegate& OnProcessRequestComplete() override { return CompleteDelegate; }
		virtual FHttpRequestProgressDelegate64& OnRequestProgress64() override { return ProgressDelegate; }

		/** Called by the manager's tick. */
		bool HasProgressToDeliver() const;
		void DeliverProgress();
		void Finish(FHttpTransportResult&& Result);
		/** The longest this request may still take, in seconds. */
		double GetTimeoutSeconds() const;

	private:
		int32 FindHeader(const FString& HeaderName) const;
		void FailLater(EHttpFailureReason Reason, const FString& Message);

		FString URL;
		FString Verb = TEXT("GET");
		/* An array of pairs rather than a map, because headers go out in the order they were first
		   set. */
		TArray<TPair<FString, FString>> Headers;
		TArray<uint8> Content;
		/* Unset means the module's timeout applies, which is different from a timeout of zero. */
		TOptional<float> Timeout;
		/** Why ProcessRequest must refuse; set by bad verbs and headers, which are reported rather than sent. */
		FString InvalidInput;

		EHttpRequestStatus::Type Status = EHttpRequestStatus::NotStarted;
		EHttpFailureReason FailureReason = EHttpFailureReason::None;
		FHttpResponsePtr Response;
		FHttpRequestCompleteDelegate CompleteDelegate;
		FHttpRequestProgressDelegate64 ProgressDelegate;

		uint64 RequestId = 0;
		bool bCancelRequested = false;
		/* Held per request because the module's transport can be replaced for later requests,
		   while a cancel has to reach the one that started this request. */
		TSharedPtr<IHttpTransport> Transport;
		/* Shared ownership lets the counters outlive this object for as long as another holder
		   still writes to them. */
		std::shared_ptr<FHttpProgress> Progress;
		uint64 DeliveredBytesSent = 0;
		uint64 DeliveredBytesReceived = 0;
		/* Double keeps clock readings fine: near 1,000,000 seconds a float can only step by 0.0625
		   s. */
		double StartSeconds = 0.0;
		double EndSeconds = 0.0;
	};
}
