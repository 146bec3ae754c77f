#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestTrace.h"

#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRedaction.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestCommonBase.h"
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneRequestLogFile.h"
#include "QuorvaneCommon/Json/QuorvaneJsonObject.h"
#include "QuorvaneCommon/Json/QuorvaneJsonPrettyText.h"
#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"
#include "QuorvaneCommon/QuorvaneSDKSettings.h"
#include "UObject/Package.h"

namespace
{
	/**
	 * The body's pretty form as the trace shows it, masked, with the text escaped since the pretty form writes text as
	 * it is: appended to Out, written once without a copy of the body. False, with Out cut short, once Out would be
	 * longer than MaxLength (no bound when 0).
	 */
	bool AppendPrettyForLog(const TSharedPtr<FJsonObject>& Object, int64 MaxLength, FString& Out)
	{
		if (!Object.IsValid())
		{
			return true;
		}
		FQuorvaneJsonPrettyText Printer;
		Printer.IsMaskedName = &QuorvaneRedaction::IsSecretName;
		Printer.Mask = QuorvaneRedaction::Mark;
		Printer.bEscapeText = true;
		Printer.MaxLength = MaxLength;
		return Printer.AppendObject(Object, 1, Out);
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
		FString Line = TEXT("|||> Request Content: \n ");
		AppendPrettyForLog(Body, 0, Line);
		Show(Line, true);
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
	if (!bLogToFile || !Body)
	{
		return FString();
	}
	UQuorvaneJsonObject* Copy = NewObject<UQuorvaneJsonObject>(GetTransientPackage());
	Copy->SetRootObject(QuorvaneRedaction::RedactJsonObject(Body->GetRootObject()));
	return Copy->EncodeJson();
}

FString FQuorvaneRequestTrace::TraceResponse(const TSharedPtr<FJsonObject>& Reply, int64 ReplyBytes) const
{
	// The size alone is written for a reply the log file could not hold: formatting it would cost as much as the load.
	const auto LeftOut = [](int64 Bytes) { return FString::Printf(TEXT("||| Response : (%lld bytes, more than the request log keeps in one file; left out)"), static_cast<long long>(Bytes)); };
	if (!ShowsResponse(ReplyBytes))
	{
		return bLogToFile ? LeftOut(ReplyBytes) : FString();
	}
	// Only the console takes a reply of any size; for the file alone, formatting stops where the file could not hold it.
	FString ResponseLine = TEXT("||| Response : \n ");
	const bool bWhole = AppendPrettyForLog(Reply, DebugLevel >= 2 ? 0 : MaxLogBytes, ResponseLine);
	if (DebugLevel >= 2)
	{
		UE_LOG(LogQuorvaneSDK, Log, TEXT("%s"), *ResponseLine);
	}
	return bLogToFile && (!bWhole || ResponseLine.Len() > MaxLogBytes) ? LeftOut(ReplyBytes) : ResponseLine;
}
