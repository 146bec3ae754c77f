/*
 * Runs one guest-token request, prints the reply and then the request log from disk, and lastly
 * checks that the SDK has a valid user. The outcome object is shared between the request's
 * callback, which fills it, and the code that prints the HTTP status. A failed request still goes
 * on to the log before the stage returns false.
 */
#include "HostGuestStage.h"

#include "HostConsole.h"
#include "HostRequestOutcome.h"
#include "HostStageContext.h"

#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "QuorvaneAPI/QuorvaneRequests.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/HttpPetitionCommons/DataModels/QuorvaneCommonDataModel.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "UObject/Package.h"

namespace
{
	using HostConsole::Escaped;
	using HostConsole::PrintLine;
	using HostConsole::PrintSection;

	/** Text of several lines (a file, a pretty-printed reply), each line escaped. */
	void PrintLines(const FString& Text)
	{
		TArray<FString> Lines;
		// False keeps the blank lines, so the output has the same lines as the text.
		Text.ParseIntoArray(Lines, TEXT("\n"), false);
		for (const FString& Line : Lines)
		{
			PrintLine(Escaped(Line));
		}
	}
}

bool RunGuestStage(FHostStageContext& Context, FString& OutError)
{
	const FHostFailureLog& Failures = Context.Failures;
	PrintSection(TEXT("Guest session"));
	URequestGuestToken* Request = URequestGuestToken::CallRequestGuestUser();
	const TSharedRef<FHostRequestOutcome> Outcome = WatchRequest(Request);
	// Bound before RunRequest, so the result has somewhere to go; the lambda holds its own shared
	// reference to the outcome.
	Request->OnResultNative.BindLambda([Outcome](bool bSuccess, UQuorvaneErrorHandler* Error) { Outcome->Record(bSuccess, Error); });
	const bool bOk = RunRequest(Outcome, Failures, TEXT("the guest-token request"), OutError);

	if (bOk)
	{
		const FQuorvaneError Envelope(Request->GetResponseObject());
		PrintLine(FString::Printf(TEXT("Reply: HTTP %d, error=%s code=%d message=\"%s\""), Outcome->HttpStatus, Envelope.error ? TEXT("true") : TEXT("false"), Envelope.code, *Escaped(Envelope.message)));
		UQuorvaneJsonObject* Shown = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
		// Just the redacted object goes into the one that is printed; setting the response's own
		// root would show the credentials.
		Shown->SetRootObject(UQuorvaneRequestCommonBase::RedactJsonObject(Request->GetResponseObject()->GetRootObject()));
		PrintLine(TEXT("Decoded envelope (credentials masked):"));
		PrintLines(Shown->GetPrettifiedJsonObjectString(1));
	}
	else
	{
		PrintLine(FString::Printf(TEXT("Reply: %s"), *OutError));
	}

	const FString LogPath = FPaths::Combine(GetDefault<UQuorvaneSDKSettings>()->SaveLogDirectory.Path, TEXT("LogQuorvaneHttpPetition.txt"));
	FString Log;
	// A log file that cannot be read is passed over and does not fail the stage.
	if (FFileHelper::LoadFileToString(Log, *LogPath))
	{
		PrintSection(TEXT("Request log (LogQuorvaneHttpPetition.txt)"));
		PrintLines(Log);
	}
	// Asked only after a good request, so the cause that a failed one left in OutError is not
	// overwritten.
	if (bOk && !UQuorvaneSDKEngineSubsystem::Get()->IsUserValid())
	{
		OutError = TEXT("the guest-token request answered without a session token");
		return false;
	}
	return bOk;
}
