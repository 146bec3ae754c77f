#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"

#include "HttpModule.h"
#include "Kismet/KismetInternationalizationLibrary.h"
#include "Misc/ScopeLock.h"
#include "UObject/GCObject.h"
#include "QuorvaneAPI/QuorvaneSDKEngineSubsystem.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "QuorvaneCommon/QuorvaneUtilsCommon.h"
#include "UObject/Package.h"

namespace
{
	int32 RequestDebugLevel()
	{
		return QuorvaneSDKConsoleVariables::CVarRequestDebug.GetValueOnGameThread();
	}

	bool IsCredentialName(const FString& Name)
	{
		return Name == TEXT("Apikey") || Name == TEXT("Authorization") || Name == TEXT("password") || Name == TEXT("token");
	}

	TSharedPtr<FJsonValue> RedactValue(const TSharedPtr<FJsonValue>& Value)
	{
		if (!Value.IsValid())
		{
			return Value;
		}
		if (Value->Type == EJson::Object)
		{
			return MakeShared<FJsonValueObject>(UQuorvaneRequestCommonBase::RedactJsonObject(Value->AsObject()));
		}
		if (Value->Type == EJson::Array)
		{
			TArray<TSharedPtr<FJsonValue>> Elements;
			for (const TSharedPtr<FJsonValue>& Element : Value->AsArray())
			{
				Elements.Add(RedactValue(Element));
			}
			return MakeShared<FJsonValueArray>(Elements);
		}
		return Value;
	}

	/** The body as the trace and the request log show it: condensed, credentials redacted. */
	FString EncodeRedacted(const TSharedPtr<FJsonObject>& Object)
	{
		UQuorvaneJsonObject* Copy = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
		Copy->SetRootObject(UQuorvaneRequestCommonBase::RedactJsonObject(Object));
		return Copy->EncodeJson();
	}

	FString PrettifyRedacted(const TSharedPtr<FJsonObject>& Object)
	{
		UQuorvaneJsonObject* Copy = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
		Copy->SetRootObject(UQuorvaneRequestCommonBase::RedactJsonObject(Object));
		return Copy->GetPrettifiedJsonObjectString(1);
	}

	void AddHeaderLines(const TSharedPtr<IHttpBase, ESPMode::ThreadSafe>& HttpObject, TArray<FString>& LogLines, bool bTrace)
	{
		for (const FString& Line : UQuorvaneRequestCommonBase::GetAllHeaders(HttpObject))
		{
			const FString Redacted = UQuorvaneRequestCommonBase::RedactHeaderLine(Line);
			if (bTrace)
			{
				UE_LOG(LogQuorvaneSDK, Log, TEXT("%s"), *Redacted);
			}
			LogLines.Add(Redacted);
		}
	}
}

const TCHAR* UQuorvaneRequestCommonBase::RedactionMark = TEXT("<redacted>");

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

	const int32 DebugLevel = RequestDebugLevel();
	const TSharedRef<IHttpRequest, ESPMode::ThreadSafe> Request = FHttpModule::Get().CreateRequest();
	TArray<FString> LogLines;

	if (DebugLevel >= 1)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("===== REQUEST >> >> >> >> >> >> >> >> >> >> >> >> >> >> ======"));
	}

	const FString URL = PetitionParameters.GetFinalRoute();
	Request->SetURL(URL);
	Request->SetVerb(TEXT("POST"));
	Request->SetHeader(TEXT("Content-Type"), TEXT("application/json"));
	if (DebugLevel >= 1)
	{
		const FString Line = FString::Printf(TEXT("|||> URL: %s"), *URL);
		UE_LOG(LogQuorvaneSDK, Log, TEXT("%s"), *Line);
		LogLines.Add(Line);
	}

	FQuorvaneAuthParams AuthParams = PetitionParameters.AuthParams;
	AuthParams.FillUpReferences();
	if (!AuthParams.IsApiKeyValid())
	{
		UE_LOG(LogQuorvaneSDK, Error, TEXT("QuorvaneAuthParams Error after try validated API Key. Check if API key has a valid value"));
		RefuseSend(TEXT("API key"));
		return;
	}
	if (!AuthParams.IsSessionTokenValid())
	{
		UQuorvaneSDKEngineSubsystem::PushNotificationSDK(FNotificationItem(TEXT("Invalid Session Token for Request"), TEXT("An User should be Login before request more info"), ENotificationType::ENT_Error, FGameplayTagContainer(), nullptr));
		RefuseSend(TEXT("session token"));
		return;
	}

	AuthParams.IncludeApiKeyHeader(Request);
	AuthParams.IncludeSessionTokenHeader(Request);
	Request->SetHeader(TEXT("Accept-Language"), UKismetInternationalizationLibrary::GetCurrentCulture());
	Request->SetHeader(TEXT("Version"), FQuorvaneAuthParams::GetVersionApi());
	Request->SetHeader(TEXT("Referer"), FQuorvaneAuthParams::GetReferer());

	UQuorvaneJsonObject* Body = PetitionParameters.RequestObject;
	const FString Content = Body ? Body->EncodeJson() : FString();
	Request->SetContentAsString(Content);

	const TSharedPtr<FJsonObject> BodyRoot = Body ? Body->GetRootObject() : nullptr;
	if (DebugLevel >= 2)
	{
		const FString Line = FString::Printf(TEXT("|||> Request Content: \n %s"), *PrettifyRedacted(BodyRoot));
		UE_LOG(LogQuorvaneSDK, Log, TEXT("%s"), *Line);
		LogLines.Add(Line);
	}

	// The header block and the redacted body are only built when something shows them.
	const bool bLogToFile = GetDefault<UQuorvaneSDKSettings>()->bUseRequestOut;
	if (DebugLevel >= 1 || bLogToFile)
	{
		AddHeaderLines(Request.ToSharedPtr(), LogLines, DebugLevel >= 1);
	}
	if (bLogToFile)
	{
		SaveLogRequest(TEXT("||||->REQUEST"), Body ? EncodeRedacted(BodyRoot) : FString(), LogLines);
	}

	if (DebugLevel >= 1)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("============= >> >> >> >> >> >> >> >> >> >> >> >> >> >> ======"));
	}

	Request->OnProcessRequestComplete().BindUObject(this, &UQuorvaneRequestCommonBase::OnProcessRequestComplete);
	Request->ProcessRequest();
}

void UQuorvaneRequestCommonBase::RefuseSend(const FString& MissingCredential)
{
	// A refused send still ends in the failure path, so that callers counting their requests hear of it.
	FQuorvaneError Error;
	Error.code = 401;
	Error.message = FString::Printf(TEXT("Request not sent: the %s is missing"), *MissingCredential);
	OnReceivedFail(Error);
}

void UQuorvaneRequestCommonBase::OnReceivedResponse(FQuorvaneError Error)
{
	RemoveFromRoot();
}

void UQuorvaneRequestCommonBase::OnReceivedFail(FQuorvaneError Error)
{
	RemoveFromRoot();
}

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
		FScopeLock Lock(&RequestCompleteHookLock);
		RequestCompleteHook.ExecuteIfBound(Request, Response, bSucceeded);
	}

	const int32 DebugLevel = RequestDebugLevel();
	if (DebugLevel >= 1)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("===== << << << << << << << << << << << << << << RESPONSE ====="));
	}

	ResetResponseData();
	TArray<FString> LogLines;

	if (!IsValidLowLevel())
	{
		UE_LOG(LogQuorvaneSDK, Error, TEXT("The request object is invalid during OnProcessRequestComplete."));
		return;
	}

	const FString URL = Request.IsValid() ? Request->GetURL() : FString();
	if (!bSucceeded || !Response.IsValid())
	{
		UE_LOG(LogQuorvaneSDK, Error, TEXT("Request failed: %s"), *URL);
		FQuorvaneError Error;
		Error.code = 503;
		Error.message = TEXT("Unable to contact server");
		OnReceivedFail(Error);
		return;
	}

	const int32 Status = Response->GetResponseCode();
	const bool bDecoded = ResponseJsonObj->DecodeJson(Response->GetContentAsString());
	if (!bDecoded)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("JSON could not be decoded!"));
	}

	if (DebugLevel >= 1)
	{
		const FString Line = FString::Printf(TEXT("||| From URL\t: %s"), *URL);
		UE_LOG(LogQuorvaneSDK, Log, TEXT("%s"), *Line);
		LogLines.Add(Line);
	}

	const bool bLogToFile = GetDefault<UQuorvaneSDKSettings>()->bUseRequestOut;
	FString ResponseLine;
	if (DebugLevel >= 2 || bLogToFile)
	{
		ResponseLine = FString::Printf(TEXT("||| Response : \n %s"), *PrettifyRedacted(ResponseJsonObj->GetRootObject()));
	}
	if (DebugLevel >= 2)
	{
		UE_LOG(LogQuorvaneSDK, Log, TEXT("%s"), *ResponseLine);
	}

	FQuorvaneError Error(ResponseJsonObj);
	if (!bDecoded)
	{
		// A body that is not a JSON object cannot report success.
		Error = FQuorvaneError();
		Error.code = Status >= 400 ? Status : -1;
		Error.message = TEXT("JSON could not be decoded!");
	}
	else if (Status >= 400 && !ResponseJsonObj->GetRootObject()->HasTypedField<EJson::Boolean>(TEXT("error")))
	{
		// An HTTP failure whose body does not say otherwise is a failure.
		Error.error = true;
		Error.code = Status;
	}

	if (DebugLevel >= 1 || bLogToFile)
	{
		AddHeaderLines(Response, LogLines, DebugLevel >= 1);
	}
	if (DebugLevel >= 1)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("===== << << << << << << << << << << << << << << =============="));
	}
	if (bLogToFile)
	{
		SaveLogRequest(TEXT("||||-> RESPONSE"), ResponseLine, LogLines);
	}

	if (Error.error)
	{
		OnReceivedFail(Error);
	}
	else
	{
		OnReceivedResponse(Error);
	}
}

TArray<FString> UQuorvaneRequestCommonBase::GetAllHeaders(const TSharedPtr<IHttpBase, ESPMode::ThreadSafe>& HttpObject)
{
	TArray<FString> Lines;
	Lines.Add(TEXT(":::: HEADERS v v v "));
	if (HttpObject.IsValid())
	{
		for (const FString& Header : HttpObject->GetAllHeaders())
		{
			Lines.Add(FString::Printf(TEXT("::::-> %s"), *Header));
		}
	}
	return Lines;
}

void UQuorvaneRequestCommonBase::SaveLogRequest(const FString& Header, const FString& Content, const TArray<FString>& Lines) const
{
	const UQuorvaneSDKSettings* Settings = GetDefault<UQuorvaneSDKSettings>();
	if (!Settings->bUseRequestOut)
	{
		return;
	}
	TArray<FString> Entry;
	Entry.Add(FString(TEXT(">>||")) + FString::ChrN(55, '-') + TEXT("\n"));
	Entry.Add(FDateTime::UtcNow().ToHttpDate());
	Entry.Add(Header);
	Entry.Append(Lines);
	Entry.Add(Content);
	Entry.Add(TEXT("\n"));
	UQuorvaneUtilsCommon::AppendStringToFileLog(Entry, TEXT("LogQuorvaneHttpPetition.txt"), Settings->SaveLogDirectory.Path);
}

FString UQuorvaneRequestCommonBase::RedactHeaderLine(const FString& Line)
{
	// Header lines read "Name: Value", possibly behind the log's own prefix.
	static const TCHAR* const LogPrefix = TEXT("::::-> ");
	const int32 NameStart = Line.StartsWith(LogPrefix, ESearchCase::CaseSensitive) ? FCString::Strlen(LogPrefix) : 0;
	const int32 Separator = Line.Find(TEXT(":"), ESearchCase::CaseSensitive, ESearchDir::FromStart, NameStart);
	if (Separator == INDEX_NONE || !IsCredentialName(Line.Mid(NameStart, Separator - NameStart).TrimStartAndEnd()))
	{
		return Line;
	}
	return Line.Left(Separator + 1) + TEXT(" ") + RedactionMark;
}

TSharedPtr<FJsonObject> UQuorvaneRequestCommonBase::RedactJsonObject(const TSharedPtr<FJsonObject>& Object)
{
	if (!Object.IsValid())
	{
		return nullptr;
	}
	TSharedPtr<FJsonObject> Copy = MakeShared<FJsonObject>();
	for (const TPair<FString, TSharedPtr<FJsonValue>>& Field : Object->Values)
	{
		if (IsCredentialName(Field.Key))
		{
			Copy->SetStringField(Field.Key, RedactionMark);
		}
		else
		{
			Copy->SetField(Field.Key, RedactValue(Field.Value));
		}
	}
	return Copy;
}
