#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "Engine/HitResult.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetSystemLibrary.generated.h"

ENGINE_API DECLARE_LOG_CATEGORY_EXTERN(LogBlueprintUserMessages, Log, All);

class AActor;
class APlayerController;

/** Whether a trace draws itself, and for how long. */
UENUM(BlueprintType)
namespace EDrawDebugTrace
{
	enum Type
	{
		None,
		ForOneFrame,
		ForDuration,
		Persistent
	};
}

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

	/**
	 * Runs a console command through the console manager, as typed at the console (recorded, see
	 * HostEngine::GetExecutedConsoleCommands); an unknown command is logged.
	 */
	UFUNCTION(BlueprintCallable, Category = "Development", meta = (WorldContext = "WorldContextObject"))
	static void ExecuteConsoleCommand(const UObject* WorldContextObject, const FString& Command, APlayerController* SpecificPlayer = nullptr);

	/** The full-screen resolutions the display supports, smallest first; false when there are none. */
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	static bool GetSupportedFullscreenResolutions(TArray<FIntPoint>& Resolutions);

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

	/**
	 * The first blocking hit of a line from Start to End on the trace channel, leaving out ActorsToIgnore (and with
	 * bIgnoreSelf the actor the context object belongs to). With a debug draw type the trace draws itself: in
	 * TraceColor up to the hit and TraceHitColor after it. False without a hit.
	 */
	UFUNCTION(BlueprintCallable, Category = "Collision", meta = (bIgnoreSelf = "true", WorldContext = "WorldContextObject", AutoCreateRefTerm = "ActorsToIgnore", DisplayName = "Line Trace By Channel", AdvancedDisplay = "TraceColor,TraceHitColor,DrawTime", Keywords = "raycast"))
	static bool LineTraceSingle(const UObject* WorldContextObject, const FVector Start, const FVector End, ETraceTypeQuery TraceChannel, bool bTraceComplex,
		const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf,
		FLinearColor TraceColor = FLinearColor::Red, FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);

	/** The same with a sphere of Radius swept along the line. */
	UFUNCTION(BlueprintCallable, Category = "Collision", meta = (bIgnoreSelf = "true", WorldContext = "WorldContextObject", AutoCreateRefTerm = "ActorsToIgnore", DisplayName = "Sphere Trace By Channel", AdvancedDisplay = "TraceColor,TraceHitColor,DrawTime", Keywords = "sweep"))
	static bool SphereTraceSingle(const UObject* WorldContextObject, const FVector Start, const FVector End, float Radius, ETraceTypeQuery TraceChannel,
		bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf,
		FLinearColor TraceColor = FLinearColor::Red, FLinearColor TraceHitColor = FLinearColor::Green, float DrawTime = 5.0f);
};

namespace HostEngine
{
	/** The commands ExecuteConsoleCommand ran, oldest first. */
	ENGINE_API const TArray<FString>& GetExecutedConsoleCommands();
	ENGINE_API void ResetExecutedConsoleCommands();
	/** The headless display's full-screen resolutions. */
	ENGINE_API const TArray<FIntPoint>& GetHeadlessDisplayResolutions();
}
