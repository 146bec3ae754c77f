/*
 * Follows one service request from creation to its end. WatchRequest hooks the HTTP exchange, the
 * caller's completion lambda calls Record, and RunRequest activates the request, waits until it is
 * handled and words any failure from what both have stored.
 */
#include "HostRequestOutcome.h"

#include "HostConsole.h"
#include "HostFailureLog.h"
#include "Interfaces/IHttpResponse.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"

void FHostRequestOutcome::Record(bool bInSuccess, UQuorvaneErrorHandler* Error)
{
	bReported = true;
	bSuccess = bInSuccess;
	if (Error)
	{
		// Without an error object the code and message keep their earlier values.
		Error->GetError(Code, Message);
	}
}

bool FHostRequestOutcome::IsHandled() const
{
	const UQuorvaneRequestCommonBase* Live = Request.Get();
	return bReported || Live == nullptr || !Live->IsRooted();
}

FString FHostRequestOutcome::Describe(const FHostFailureLog& Failures, int32 Mark) const
{
	// Trimming removes the blank left by an empty message: code 0 alone gives "0".
	const FString Reported = FString::Printf(TEXT("%d %s"), Code, *HostConsole::Escaped(Message)).TrimStartAndEnd();
	if (!bExchanged)
	{
		return FString::Printf(TEXT("not sent (%s)"), *Reported);
	}
	if (HttpStatus == 0)
	{
		// The log's transport error since the mark is preferred; the failure reason stored by the
		// hook is used when there is none.
		FString Transport = Failures.TransportErrorSince(Mark, URL);
		if (Transport.IsEmpty())
		{
			Transport = LexToString(FailureReason);
		}
		return FString::Printf(TEXT("no reply from the service (%s)"), *Transport);
	}
	return FString::Printf(TEXT("HTTP %d, %s"), HttpStatus, *Reported);
}

TSharedRef<FHostRequestOutcome> WatchRequest(UQuorvaneRequestCommonBase* Request)
{
	const TSharedRef<FHostRequestOutcome> Outcome = MakeShared<FHostRequestOutcome>();
	Outcome->Request = Request;
	Outcome->URL = Request ? Request->GetPetitionParameters().GetFinalRoute() : FString();
	if (Request)
	{
		Request->RequestCompleteHook.BindLambda([Outcome](FHttpRequestPtr HttpRequest, FHttpResponsePtr Response, bool bConnected) {
			Outcome->bExchanged = true;
			// Status 0 stands for "no reply", which Describe tests for.
			Outcome->HttpStatus = bConnected && Response.IsValid() ? Response->GetResponseCode() : 0;
			Outcome->FailureReason = HttpRequest.IsValid() ? HttpRequest->GetFailureReason() : EHttpFailureReason::Other;
		});
	}
	return Outcome;
}

bool RunRequest(const TSharedRef<FHostRequestOutcome>& Outcome, const FHostFailureLog& Failures, const FString& What, FString& OutError)
{
	UQuorvaneRequestCommonBase* Request = Outcome->Request.Get();
	if (Request == nullptr)
	{
		OutError = What + TEXT(" could not be created");
		return false;
	}
	// Taken before activation, so that Describe looks only at failures logged from this request
	// on.
	const int32 Mark = Failures.Mark();
	const double Seconds = HostConsole::ServiceWaitSeconds();
	Request->Activate();
	if (!HostConsole::WaitFor([Outcome]() { return Outcome->IsHandled(); }, Seconds))
	{
		OutError = What + TEXT(" ") + HostConsole::TimedOut(Seconds);
		return false;
	}
	// A request that vanished or left the root set without reporting lands here too, because
	// bSuccess starts as false.
	if (!Outcome->bSuccess)
	{
		OutError = What + TEXT(" failed: ") + Outcome->Describe(Failures, Mark);
		return false;
	}
	return true;
}
