#pragma once

#include "CoreMinimal.h"
#include "Interfaces/IHttpRequest.h"
#include "UObject/WeakObjectPtrTemplates.h"

class FHostFailureLog;
class UQuorvaneErrorHandler;
class UQuorvaneRequestCommonBase;

/**
 * What one service request of the session ended with: its own outcome (success flag, code and message of its error
 * object) and what its HTTP exchange gave (the status, or why no reply came). Shared with the request's callbacks, so
 * that a reply arriving after a wait gave up writes into live memory.
 */
struct FHostRequestOutcome
{
	TWeakObjectPtr<UQuorvaneRequestCommonBase> Request;
	FString URL;
	/** The request's own completion reported. */
	bool bReported = false;
	bool bSuccess = false;
	int32 Code = 0;
	FString Message;
	/** The HTTP exchange ended; HttpStatus is 0 when it ended without a reply. */
	bool bExchanged = false;
	int32 HttpStatus = 0;
	EHttpFailureReason FailureReason = EHttpFailureReason::None;

	/** For the request's native completion. */
	void Record(bool bInSuccess, UQuorvaneErrorHandler* Error);
	/** The request has been handled: it reported, or left the root set (or is gone). */
	bool IsHandled() const;
	/** The cause of a failure, for the terminal: "HTTP 500, 500 Internal service error", "no reply (ConnectionError: ...)". */
	FString Describe(const FHostFailureLog& Failures, int32 Mark) const;
};

/** Watches the request's HTTP exchange; call before Activate. The request's RequestCompleteHook is taken for it. */
TSharedRef<FHostRequestOutcome> WatchRequest(UQuorvaneRequestCommonBase* Request);

/**
 * Activates the request and waits, in wall-clock time, until it has been handled. False, with "<What> failed: <cause>"
 * or "<What> timed out after N s" in OutError, unless the request reported success.
 */
bool RunRequest(const TSharedRef<FHostRequestOutcome>& Outcome, const FHostFailureLog& Failures, const FString& What, FString& OutError);
