// The seam between the HTTP module and the network: libcurl by default, a scripted transport in tests.
#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"

/** What a transport reports when a request ends. */
struct FHttpTransportResult
{
	/** True when a final status line and the whole body arrived; a transfer that broke off after the status line is a failure. */
	bool bConnectedSuccessfully = false;
	EHttpFailureReason FailureReason = EHttpFailureReason::None;
	int32 ResponseCode = 0;
	/** "Name: Value", in the order received. */
	TArray<FString> Headers;
	TArray<uint8> Content;
	/** For the log; never holds header values. */
	FString ErrorMessage;
};

/** A request as the transport sees it: a snapshot taken at ProcessRequest. */
struct FHttpTransportRequest
{
	uint64 RequestId = 0;
	FString Verb;
	FString URL;
	/** In the order set; an empty value is sent as an empty header. */
	TArray<TPair<FString, FString>> Headers;
	TArray<uint8> Content;
	double TimeoutSeconds = 30.0;
	double ConnectTimeoutSeconds = 10.0;
	/** CA certificates to trust instead of the system's; empty for the system bundle. */
	FString CaBundlePath;

	/** At most once, from any thread. */
	TFunction<void(FHttpTransportResult&&)> OnComplete;
	/** Any number of times, from any thread. */
	TFunction<void(uint64 /*BytesSent*/, uint64 /*BytesReceived*/)> OnProgress;
};

/** Executes requests. Thread-safe: called on the game thread, reports from any thread. */
class HTTP_API IHttpTransport
{
public:
	virtual ~IHttpTransport() = default;

	virtual void StartRequest(FHttpTransportRequest&& Request) = 0;
	/** Stops a request; a completion racing with the cancel may still be reported (the module ignores it). */
	virtual void CancelRequest(uint64 RequestId) = 0;
};
