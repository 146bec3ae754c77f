#include "Kismet/KismetSystemLibrary.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "HAL/PlatformProcess.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY(LogBlueprintUserMessages);

void UKismetSystemLibrary::PrintString(const UObject* WorldContextObject, const FString& InString, bool bPrintToScreen, bool bPrintToLog, FLinearColor TextColor, float Duration, const FName Key)
{
	// The engine prefixes the source object unless [Kismet] bLogPrintStringSource=False in the engine ini.
	bool bLogSource = true;
	if (GConfig)
	{
		GConfig->GetBool(TEXT("Kismet"), TEXT("bLogPrintStringSource"), bLogSource, GEngineIni);
	}
	const FString FinalDisplayString = InString;
	const FString FinalLogString = bLogSource ? FString::Printf(TEXT("[%s] %s"), WorldContextObject ? *WorldContextObject->GetName() : TEXT("None"), *FinalDisplayString) : FinalDisplayString;

	if (bPrintToLog)
	{
		UE_LOG(LogBlueprintUserMessages, Log, TEXT("%s"), *FinalLogString);
	}
	else
	{
		UE_LOG(LogBlueprintUserMessages, Verbose, TEXT("%s"), *FinalLogString);
	}

	if (bPrintToScreen && GAreScreenMessagesEnabled && GEngine)
	{
		if (Duration < 0.f && GConfig)
		{
			GConfig->GetFloat(TEXT("Kismet"), TEXT("PrintStringDuration"), Duration, GEngineIni);
		}
		const uint64 InnerKey = Key == NAME_None ? static_cast<uint64>(-1) : static_cast<uint64>(GetTypeHash(Key));
		GEngine->AddOnScreenDebugMessage(InnerKey, Duration, TextColor.ToFColor(true), FinalDisplayString);
	}
}

void UKismetSystemLibrary::PrintText(const UObject* WorldContextObject, const FText InText, bool bPrintToScreen, bool bPrintToLog, FLinearColor TextColor, float Duration, const FName Key)
{
	PrintString(WorldContextObject, InText.ToString(), bPrintToScreen, bPrintToLog, TextColor, Duration, Key);
}

FString UKismetSystemLibrary::GetObjectName(const UObject* Object)
{
	return Object ? Object->GetName() : FString(TEXT("None"));
}

FString UKismetSystemLibrary::GetPathName(const UObject* Object)
{
	return Object ? Object->GetPathName() : FString();
}

FString UKismetSystemLibrary::GetProjectDirectory()
{
	return FPaths::ProjectDir();
}

FString UKismetSystemLibrary::GetProjectContentDirectory()
{
	return FPaths::ProjectContentDir();
}

FString UKismetSystemLibrary::GetProjectSavedDirectory()
{
	return FPaths::ProjectSavedDir();
}

bool UKismetSystemLibrary::IsValid(const UObject* Object)
{
	return ::IsValid(Object);
}

FString UKismetSystemLibrary::GetPlatformUserName()
{
	return FPlatformProcess::UserName();
}

double UKismetSystemLibrary::GetGameTimeInSeconds(const UObject* WorldContextObject)
{
	const UWorld* World = GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull) : nullptr;
	return World ? World->GetTimeSeconds() : 0.0;
}
