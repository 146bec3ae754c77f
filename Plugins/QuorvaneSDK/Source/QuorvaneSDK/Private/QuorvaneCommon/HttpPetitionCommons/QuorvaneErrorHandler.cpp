/*
 * Wraps an error record in a UObject and gives its text to the log and the screen. Both outputs
 * share BuildErrorText, which takes code and message from GetError and escapes the message.
 * Handlers are created in the transient package and nothing here keeps them alive, so a holder
 * needs a referenced property.
 */
#include "QuorvaneCommon/HttpPetitionCommons/QuorvaneErrorHandler.h"

#include "Engine/Engine.h"
#include "QuorvaneCommon/QuorvaneSDKLog.h"
#include "QuorvaneCommon/QuorvaneSDKLogText.h"
#include "UObject/Package.h"

UQuorvaneErrorHandler* UQuorvaneErrorHandler::Create(FQuorvaneError InError)
{
	UQuorvaneErrorHandler* Handler = NewObject<UQuorvaneErrorHandler>(GetTransientPackage());
	Handler->Error = MoveTemp(InError);
	return Handler;
}

UQuorvaneErrorHandler* UQuorvaneErrorHandler::CreateEmptyError()
{
	UQuorvaneErrorHandler* Handler = NewObject<UQuorvaneErrorHandler>(GetTransientPackage());
	// Cleared explicitly instead of relying on the record's default.
	Handler->Error.error = false;
	return Handler;
}

void UQuorvaneErrorHandler::GetError(int32& ErrorCode, FString& ErrorMessage)
{
	ErrorCode = Error.code;
	ErrorMessage = Error.message;
	// A data field in the content is appended: message Invalid with data Expired reads Invalid ||
	// Expired.
	if (Error.content.IsValid() && Error.content->HasField(TEXT("data")))
	{
		ErrorMessage = FString::Printf(TEXT("%s || %s"), *Error.message, *Error.content->GetStringField(TEXT("data")));
	}
}

FString UQuorvaneErrorHandler::BuildErrorText(const FString& ExtraInfo)
{
	int32 Code = 0;
	FString Message;
	GetError(Code, Message);
	// The message is the service's text: a line break in it must not pass for a line of the log.
	return FString::Printf(TEXT("Quorvane HTTP ERROR CODE : %d \n ERROR MESSAGE : %s \n ExtraErrorMessage : %s"), Code, *QuorvaneSDKLog::EscapeControlCharacters(Message), *ExtraInfo);
}

void UQuorvaneErrorHandler::PrintError(float DisplayTime, EErrorDisplayMode DisplayMode, const FString& ExtraInfoError)
{
	// The screen part returns quietly without a world; the log line is written regardless.
	PrintErrorOnScreen(DisplayTime, ExtraInfoError, FLinearColor(1.f, 0.f, 0.f, 1.f));
	PrintErrorOnConsoleLog(DisplayMode, ExtraInfoError);
}

void UQuorvaneErrorHandler::PrintErrorOnConsoleLog(EErrorDisplayMode DisplayMode, const FString& ExtraErrorInfo)
{
	UE_LOG(LogQuorvaneSDK, Error, TEXT("%s"), *BuildErrorText(ExtraErrorInfo));
}

void UQuorvaneErrorHandler::PrintErrorOnScreen(float DisplayTime, const FString& ExtraErrorInfo, FLinearColor InColor)
{
	if (GEngine == nullptr || GetWorld() == nullptr)
	{
		return;
	}
	// Key -1 adds a new message each time instead of replacing an earlier one.
	GEngine->AddOnScreenDebugMessage(-1, DisplayTime, InColor.ToFColor(true), BuildErrorText(ExtraErrorInfo), true, FVector2D(1.0, 1.0));
}
