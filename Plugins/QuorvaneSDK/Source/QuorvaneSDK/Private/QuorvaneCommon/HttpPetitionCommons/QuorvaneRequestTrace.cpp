#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestTrace.h"

#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRedaction.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestLogFile.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "UObject/Package.h"

namespace
{
	UQuorvaneJsonObject* RedactedCopy(const TSharedPtr<FJsonObject>& Object, bool bEscapeText)
	{
		UQuorvaneJsonObject* Copy = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
		Copy->SetRootObject(QuorvaneRedaction::RedactJsonObject(Object, bEscapeText));
		return Copy;
	}

	/** The pretty form writes text as it is, so its copy is escaped too; the condensed form escapes by itself. */
	FString PrettyForLog(const TSharedPtr<FJsonObject>& Object)
	{
		return RedactedCopy(Object, true)->GetPrettifiedJsonObjectString(1);
	}
}

FQuorvaneRequestTrace::FQuorvaneRequestTrace()
	: DebugLevel(QuorvaneSDKConsoleVariables::CVarRequestDebug.GetValueOnGameThread())
	, bLogToFile(GetDefault<UQuorvaneSDKSettings>()->bUseRequestOut)
	, MaxLogBytes(bLogToFile ? QuorvaneRequestLogFile::GetMaxBytes() : 0)
{
}

void FQuorvaneRequestTrace::Banner(const TCHAR* Text) const
{
	if (DebugLevel >= 1)
	{
		UE_LOG(LogQuorvaneSDK, Warning, TEXT("%s"), Text);
	}
}

void FQuorvaneRequestTrace::Show(const FString& Line, bool bOnConsole)
{
	if (bOnConsole)
	{
		UE_LOG(LogQuorvaneSDK, Log, TEXT("%s"), *Line);
	}
	Lines.Add(Line);
}

void FQuorvaneRequestTrace::AddLine(const TCHAR* Label, const FString& Value)
{
	if (DebugLevel >= 1)
	{
		Show(Label + QuorvaneSDKLog::EscapeControlCharacters(Value), true);
	}
}

void FQuorvaneRequestTrace::AddRequestContent(const TSharedPtr<FJsonObject>& Body)
{
	if (DebugLevel >= 2)
	{
		Show(TEXT("|||> Request Content: \n ") + PrettyForLog(Body), true);
	}
}

void FQuorvaneRequestTrace::AddHeaders(const TSharedPtr<IHttpBase, ESPMode::ThreadSafe>& HttpObject)
{
	// The header block is only built when something shows it.
	if (DebugLevel < 1 && !bLogToFile)
	{
		return;
	}
	for (const FString& Line : UQuorvaneRequestCommonBase::GetAllHeaders(HttpObject))
	{
		Show(QuorvaneSDKLog::EscapeControlCharacters(QuorvaneRedaction::RedactHeaderLine(Line)), DebugLevel >= 1);
	}
}

FString FQuorvaneRequestTrace::GetRequestContentForLog(UQuorvaneJsonObject* Body) const
{
	return bLogToFile && Body ? RedactedCopy(Body->GetRootObject(), false)->EncodeJson() : FString();
}

FString FQuorvaneRequestTrace::TraceResponse(const TSharedPtr<FJsonObject>& Reply, int64 ReplyBytes) const
{
	// The size alone is written for a reply the log file could not hold: formatting it would cost as much as the load.
	const auto LeftOut = [](int64 Bytes) { return FString::Printf(TEXT("||| Response : (%lld bytes, more than the request log keeps in one file; left out)"), static_cast<long long>(Bytes)); };
	if (!ShowsResponse(ReplyBytes))
	{
		return bLogToFile ? LeftOut(ReplyBytes) : FString();
	}
	const FString ResponseLine = TEXT("||| Response : \n ") + PrettyForLog(Reply);
	if (DebugLevel >= 2)
	{
		UE_LOG(LogQuorvaneSDK, Log, TEXT("%s"), *ResponseLine);
	}
	return bLogToFile && ResponseLine.Len() > MaxLogBytes ? LeftOut(ReplyBytes) : ResponseLine;
}
