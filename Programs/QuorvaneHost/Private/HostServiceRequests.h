#pragma once

#include "CoreMinimal.h"
#include "HttpFwd.h"
#include "Interfaces/IHttpRequest.h"

class FHostFailureLog;

/**
 * Every HTTP request the session sends, with how it ended, as the HTTP manager reports them: those the modules make
 * on their own (a level's unit list, a configurator's save) included. A stage takes a mark before it acts, waits until
 * the service has answered everything it asked, and fails with the route and the real cause of the first failures:
 * the HTTP status with the service's code and message, or why no reply came. Bound to the HTTP manager for its lifetime.
 */
class FHostServiceRequests
{
public:
	struct FEnded
	{
		FString Verb;
		FString URL;
		/** 0 when no reply came. */
		int32 HttpStatus = 0;
		/** Empty for a success; otherwise "HTTP 500, 500 Internal service error" or "no reply from the service (...)". */
		FString Failure;
	};

	explicit FHostServiceRequests(const FHostFailureLog& InFailures);
	~FHostServiceRequests();
	FHostServiceRequests(const FHostServiceRequests&) = delete;
	FHostServiceRequests& operator=(const FHostServiceRequests&) = delete;

	/** Where the requests that end from now on begin. */
	int32 Mark() const { return Ended.Num(); }

	/**
	 * Ticks until nothing is in progress and Done holds or a request that ended since Mark failed. Every request gets a
	 * wait of its own: the time allowed starts again whenever one starts or ends. False, with "<What> failed: <verb>
	 * <route>: <cause>" (the first few failures) or "<What> timed out after N s" in OutError, unless Done holds and none
	 * failed. What names the step ("saving the picks"); the route names the request, whichever step it belongs to.
	 */
	bool WaitFor(int32 InMark, const TFunction<bool()>& Done, const FString& What, FString& OutError) const;
	/** The same, for a stage that only needs its requests answered. */
	bool WaitForAnswers(int32 InMark, const FString& What, FString& OutError) const;

	/** The requests that ended since Mark and failed, one line each ("POST /configurator/save: HTTP 500, ..."); empty when none did. */
	TArray<FString> FailuresSince(int32 InMark) const;
	/** The first few of them on one line; empty when none failed. */
	FString DescribeFailuresSince(int32 InMark) const;

	const TArray<FEnded>& GetEnded() const { return Ended; }

private:
	void OnAdded(const FHttpRequestRef& Request);
	void OnCompleted(const FHttpRequestRef& Request);
	/** Why an ended request failed; empty when it succeeded. */
	FString JudgeOutcome(const IHttpRequest& Request) const;
	/** The URL without the service's root: "/configurator/save", "/cdn/images/a.png". */
	static FString RouteOf(const FString& URL);

	const FHostFailureLog& Failures;
	TArray<FEnded> Ended;
	TArray<FString> InProgress;
	int32 Added = 0;
};
