#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetSystemLibrary.generated.h"

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogBlueprintUserMessages, Log, All);

UCLASS()
class ENGINE_API UKismetSystemLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * Writes the text to the log ("[Context] text", as the engine's Kismet.bLogPrintStringSource does by default)
	 * and shows it on screen for Duration seconds of game time; a Key other than None replaces that key's line.
	 */
	UFUNCTION(BlueprintCallable, meta = (WorldContext = "WorldContextObject", CallableWithoutWorldContext, Keywords = "log print", AdvancedDisplay = "2", DevelopmentOnly), Category = "Development")
	static void PrintString(const UObject* WorldContextObject, const FString& InString = FString(TEXT("Hello")), bool bPrintToScreen = true, bool bPrintToLog = true, FLinearColor TextColor = FLinearColor(0.0f, 0.66f, 1.0f), float Duration = 2.f, const FName Key = NAME_None);

	UFUNCTION(BlueprintCallable, meta = (WorldContext = "WorldContextObject", CallableWithoutWorldContext, Keywords = "log print", AdvancedDisplay = "2", DevelopmentOnly), Category = "Development")
	static void PrintText(const UObject* WorldContextObject, const FText InText, bool bPrintToScreen = true, bool bPrintToLog = true, FLinearColor TextColor = FLinearColor(0.0f, 0.66f, 1.0f), float Duration = 2.f, const FName Key = NAME_None);

	UFUNCTION(BlueprintPure, Category = "Utilities")
	static FString GetObjectName(const UObject* Object);

	UFUNCTION(BlueprintPure, Category = "Utilities")
	static FString GetPathName(const UObject* Object);

	UFUNCTION(BlueprintPure, Category = "Utilities|Platform")
	static FString GetProjectDirectory();

	UFUNCTION(BlueprintPure, Category = "Utilities|Platform")
	static FString GetProjectContentDirectory();

	UFUNCTION(BlueprintPure, Category = "Utilities|Platform")
	static FString GetProjectSavedDirectory();

	UFUNCTION(BlueprintPure, Category = "Utilities")
	static bool IsValid(const UObject* Object);

	UFUNCTION(BlueprintPure, Category = "Utilities|Platform")
	static FString GetPlatformUserName();

	UFUNCTION(BlueprintPure, Category = "Utilities")
	static double GetGameTimeInSeconds(const UObject* WorldContextObject);
};
