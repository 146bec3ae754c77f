/*
 * Sends a JSON POST and reports the outcome through OnReceivedResponse or OnReceivedFail. Activate
 * refreshes the credentials, refuses the send if one is missing, then sets headers and body, logs
 * the request and binds the completion callback. OnProcessRequestComplete clears the previous
 * reply, reads the new one as a decoded object or straight into a record, works out the error and
 * calls the matching handler. PetitionParameters supplies the request side, and ResponseJsonObj
 * holds the decoded reply for the handlers.
 */
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"

#include "HttpModule.h"
#include "Kismet/KismetInternationalizationLibrary.h"
#include "Misc/ScopeLock.h"
#include "UObject/GCObject.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneClearTextWarning.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRedaction.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestLogFile.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestTrace.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "UObject/Package.h"

UQuorvaneRequestCommonBase::UQuorvaneRequestCommonBase()
{
	RequestJsonObj = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
	ResponseJsonObj = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
}

void UQuorvaneRequestCommonBase::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
	Super::AddReferencedObjects(InThis, Collector);
	// The body lives in parameters that are not reflected; keep it until the request has been sent.
	UQuorvaneRequestCommonBase* This = static_cast<UQuorvaneRequestCommonBase*>(InThis);
	Collector.AddReferencedObject(This->PetitionParameters.RequestObject);
}

void UQuorvaneRequestCommonBase::Activate()
{
	Super::Activate();

	const TSharedRef<IHttpRequest, ESPMode::ThreadSafe> Request = FHttpModule::Get().CreateRequest();
	FQuorvaneRequestTrace Trace;
	Trace.Banner(TEXT("===== REQUEST >> >> >> >> >> >> >> >> >> >> >> >> >> >> ======"));

	const FString URL = PetitionParameters.GetFinalRoute();
	Request->SetURL(URL);
	Request->SetVerb(TEXT("POST"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/json"));
	Trace.AddLine(TEXT("|||> URL: "), URL);

	FQuorvaneAuthParams AuthParams = PetitionParameters.AuthParams;
	// Refreshed on a local copy just before sending, so a token saved after the parameters were
	// created is used and the stored parameters stay as they were.
	AuthParams.FillUpReferences();
	if (!AuthParams.IsApiKeyValid())
	{
		UE_LOG(LogQuorvaneSDK, Error, TEXT("QuorvaneAuthParams Error after try validated API Key. Check if API key has a valid value"));
		// The failure handler runs inside Activate, so listeners have to be bound before that
		// call.
		RefuseSend(TEXT("API key"));
		return;
	}
	if (!AuthParams.IsSessionTokenValid())
	{
		UQuorvaneSDKEngineSubsystem::PushNotificationSDK(FNotificationItem(TEXT("Invalid Session Token for Request"), TEXT("An User should be Login before request more info"), ENotificationType::ENT_Error, FGameplayTagContainer(), nullptr));
		RefuseSend(TEXT("session token"));
		return;
	}
	// Placed after both checks: a request that is not sent gives no warning.
	QuorvaneClearText::WarnIfCredentialsTravelInClear(URL);

	AuthParams.IncludeApiKeyHeader(Request);
	AuthParams.IncludeSessionTokenHeader(Request);
	Request->SetHeader(TEXT("Accept-Language"), UKismetInternationalizationLibrary::GetCurrentCulture());
	Request->SetHeader(TEXT("Version"), FQuorvaneAuthParams::GetVersionApi());
	Request->SetHeader(TEXT("Referer"), FQuorvaneAuthParams::GetReferer());

	UQuorvaneJsonObject* Body = PetitionParameters.RequestObject;
	Request->SetContentAsString(Body ? Body->EncodeJson() : FString());
	Trace.AddRequestContent(Body ? Body->GetRootObject() : nullptr);

	// Taken once all headers are set; one added later would be missing from the trace and the log.
	Trace.AddHeaders(Request.ToSharedPtr());
	SaveLogRequest(TEXT("||||->REQUEST"), Trace.GetRequestContentForLog(Body), Trace.GetLines());
	Trace.Banner(TEXT("============= >> >> >> >> >> >> >> >> >> >> >> >> >> >> ======"));

	// Bound before ProcessRequest so that no completion is missed. The UObject binding is weak: if
	// this object has been collected, nothing is called.
	Request->OnProcessRequestComplete().BindUObject(this, &UQuorvaneRequestCommonBase::OnProcessRequestComplete);
	Request->ProcessRequest();
}

void UQuorvaneRequestCommonBase::RefuseSend(const FString& MissingCredential)
{
	// A refused send still ends in the failure path, so that callers counting their requests hear of it.
	FQuorvaneError Error;
	// The HTTP code for unauthorized, although no server was asked.
	Error.code = 401;
	Error.message = FString::Printf(TEXT("Request not sent: the %s is missing"), *MissingCredential);
	OnReceivedFail(Error);
}

void UQuorvaneRequestCommonBase::OnReceivedResponse(FQuorvaneError Error)
{
	// Lets a rooted request be collected once it has ended; an override must come through here or
	// do the same, on success as on failure.
	RemoveFromRoot();
}

void UQuorvaneRequestCommonBase::OnReceivedFail(FQuorvaneError Error)
{
	RemoveFromRoot();
}

// Runs before any early return of the completion, so a failed request cannot leave an earlier
// reply in ResponseJsonObj.
void UQuorvaneRequestCommonBase::ResetResponseData()
{
	if (ResponseJsonObj)
	{
		ResponseJsonObj->Reset();
	}
	else
	{
		ResponseJsonObj = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
	}
}

void UQuorvaneRequestCommonBase::OnProcessRequestComplete(FHttpRequestPtr Request, FHttpResponsePtr Response, bool bSucceeded)
{
	{
		// Held while the hook runs, so code taking the same lock cannot change it mid-call; the
		// inner scope releases it before the reply is handled.
		FScopeLock Lock(&RequestCompleteHookLock);
		RequestCompleteHook.ExecuteIfBound(Request, Response, bSucceeded);
	}

	FQuorvaneRequestTrace Trace;
	Trace.Banner(TEXT("===== << << << << << << << << << << << << << << RESPONSE ====="));
	ResetResponseData();

	if (!IsValidLowLevel())
	{
		UE_LOG(LogQuorvaneSDK, Error, TEXT("The request object is invalid during OnProcessRequestComplete."));
		return;
	}

	const FString URL = Request.IsValid() ? Request->GetURL() : FString();
	if (!bSucceeded || !Response.IsValid())
	{
		UE_LOG(LogQuorvaneSDK, Error, TEXT("Request failed: %s"), *QuorvaneSDKLog::EscapeControlCharacters(URL));
		FQuorvaneError Error;
		// Set here for a missing response, not received from a server.
		Error.code = 503;
		Error.message = TEXT("Unable to contact server");
		OnReceivedFail(Error);
		return;
	}

	const FString Body = Response->GetContentAsString();
	FQuorvaneError Error;
	// The decoded reply serves the trace and any listener besides the maker. A request whose maker alone hears of it
	// may read the reply straight into its record instead, and then nothing is decoded.
	const bool bReadAsRecord = bReleaseResponseOnceHandled && !Trace.ShowsResponse(Body.Len()) && Response->GetResponseCode() < 400 && ReadReplyRecord(Body, Error);
	// On the record path decoding is skipped. ReadReplyRecord stands last in the condition because
	// it fills Error, and statuses from 400 up are kept out because that path does not pass
	// through ErrorFromReply. If the read fails, the body is decoded and Error is replaced.
	const bool bDecoded = bReadAsRecord || ResponseJsonObj->DecodeJson(Body);
	if (!bDecoded)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("JSON could not be decoded!"));
	}
	Trace.AddLine(TEXT("||| From URL\t: "), URL);
	const FString ResponseLine = Trace.TraceResponse(ResponseJsonObj->GetRootObject(), Body.Len());

	if (!bReadAsRecord)
	{
		Error = ErrorFromReply(bDecoded, Response->GetResponseCode());
	}

	Trace.AddHeaders(Response);
	Trace.Banner(TEXT("===== << << << << << << << << << << << << << << =============="));
	SaveLogRequest(TEXT("||||-> RESPONSE"), ResponseLine, Trace.GetLines());

	if (Error.error)
	{
		OnReceivedFail(Error);
	}
	else
	{
		OnReceivedResponse(Error);
	}
	// Only after the handlers, which may still read ResponseJsonObj.
	if (bReleaseResponseOnceHandled)
	{
		ResponseJsonObj->Reset();
	}
}

// The reply's own boolean error field outranks the HTTP status: with status 500, error false stays
// a success, while a body holding just a message becomes an error with code 500. An undecodable
// body gives code 500 for status 500 and -1 for status 200.
FQuorvaneError UQuorvaneRequestCommonBase::ErrorFromReply(bool bDecoded, int32 Status) const
{
	if (!bDecoded)
	{
		// A body that is not a JSON object cannot report success.
		FQuorvaneError Error;
		Error.code = Status >= 400 ? Status : -1;
		Error.message = TEXT("JSON could not be decoded!");
		return Error;
	}
	FQuorvaneError Error(ResponseJsonObj);
	if (Status >= 400 && !ResponseJsonObj->GetRootObject()->HasTypedField<EJson::Boolean>(TEXT("error")))
	{
		// An HTTP failure whose body does not say otherwise is a failure.
		Error.error = true;
		Error.code = Status;
	}
	return Error;
}

TArray<FString> UQuorvaneRequestCommonBase::GetAllHeaders(const TSharedPtr<IHttpBase, ESPMode::ThreadSafe>& HttpObject)
{
	TArray<FString> Lines;
	Lines.Add(TEXT(":::: HEADERS v v v "));
	if (HttpObject.IsValid())
	{
		for (const FString& Header : HttpObject->GetAllHeaders())
		{
			// RedactHeaderLine recognises this prefix by its exact text; change both together.
			Lines.Add(FString::Printf(TEXT("::::-> %s"), *Header));
		}
	}
	return Lines;
}

void UQuorvaneRequestCommonBase::SaveLogRequest(const FString& Header, const FString& Content, const TArray<FString>& Lines) const
{
	const UQuorvaneSDKSettings* Settings = GetDefault<UQuorvaneSDKSettings>();
	// Without this setting nothing reaches the file, though the caller has gathered the trace
	// lines already.
	if (!Settings->bUseRequestOut)
	{
		return;
	}
	TArray<FString> Entry;
	Entry.Add(TEXT(">>||-------------------------------------------------------\n"));
	Entry.Add(FDateTime::UtcNow().ToHttpDate());
	Entry.Add(Header);
	Entry.Append(Lines);
	Entry.Add(Content);
	Entry.Add(TEXT("\n"));
	QuorvaneRequestLogFile::AppendEntry(Entry, Settings->SaveLogDirectory.Path);
}

TSharedPtr<FJsonObject> UQuorvaneRequestCommonBase::RedactJsonObject(const TSharedPtr<FJsonObject>& Object)
{
	return QuorvaneRedaction::RedactJsonObject(Object);
}
