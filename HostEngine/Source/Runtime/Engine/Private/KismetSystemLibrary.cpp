/*
 * Implements script-callable helpers for console commands, screen and log messages, object and
 * path queries, game time and collision traces. Commands are recorded in a shared list before they
 * run, and that list can be read or emptied from outside. Both trace functions share one path:
 * resolve the world from the context object, build the query parameters, sweep, then draw the
 * result. Where a world is needed, GEngine is asked for it, and a neutral result comes back when
 * there is none.
 */
#include "Kismet/KismetSystemLibrary.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "DrawDebugHelpers.h"
#include "GameFramework/Actor.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformProcess.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY(LogBlueprintUserMessages);

namespace
{
	// Holds the command history in a function-local static, built on first use, so it is ready
	// whatever the order in which other static objects are initialised.
	TArray<FString>& ExecutedCommands()
	{
		static TArray<FString> Commands;
		return Commands;
	}

	/** The renderer's screen percentage: the share of the output resolution the scene is drawn at. */
	TAutoConsoleVariable<float> CVarScreenPercentage(TEXT("r.ScreenPercentage"), 100.f,
		TEXT("The percentage of the output resolution the scene is rendered at."), ECVF_Scalability | ECVF_Default);
}

// Hands out a reference to the live list, so later commands show up in it; a caller that needs a
// snapshot must copy it.
const TArray<FString>& HostEngine::GetExecutedConsoleCommands()
{
	return ExecutedCommands();
}

void HostEngine::ResetExecutedConsoleCommands()
{
	ExecutedCommands().Empty();
}

const TArray<FIntPoint>& HostEngine::GetHeadlessDisplayResolutions()
{
	static const TArray<FIntPoint> Resolutions = {FIntPoint(1280, 720), FIntPoint(1600, 900), FIntPoint(1920, 1080), FIntPoint(2560, 1440), FIntPoint(3840, 2160)};
	return Resolutions;
}

void UKismetSystemLibrary::ExecuteConsoleCommand(const UObject* WorldContextObject, const FString& Command, APlayerController* SpecificPlayer)
{
	// Recorded before it runs, so a command that issues another through this function still comes
	// first in the history.
	ExecutedCommands().Add(Command);
	HostEngine::ExecuteConsoleCommand(*Command);
}

bool UKismetSystemLibrary::GetSupportedFullscreenResolutions(TArray<FIntPoint>& Resolutions)
{
	// Replaces whatever the caller passed in with the fixed list, which is never empty, so the
	// result is always true.
	Resolutions = HostEngine::GetHeadlessDisplayResolutions();
	return Resolutions.Num() > 0;
}

void UKismetSystemLibrary::PrintString(const UObject* WorldContextObject, const FString& InString, bool bPrintToScreen, bool bPrintToLog, FLinearColor TextColor, float Duration, const FName Key)
{
	// The engine prefixes the source object unless [Kismet] bLogPrintStringSource=False in the engine ini.
	bool bLogSource = true;
	// A missing config or key leaves the default of true in place, since GetBool writes only when
	// it finds a value.
	if (GConfig)
	{
		GConfig->GetBool(TEXT("Kismet"), TEXT("bLogPrintStringSource"), bLogSource, GEngineIni);
	}
	const FString FinalDisplayString = InString;
	// Only the log text gets the prefix, for example [Door_1] Opened; the screen shows the bare
	// string.
	const FString FinalLogString = bLogSource ? FString::Printf(TEXT("[%s] %s"), WorldContextObject ? *WorldContextObject->GetName() : TEXT("None"), *FinalDisplayString) : FinalDisplayString;

	// With bPrintToLog off the line is still issued, at Verbose, so raising the category's
	// verbosity brings it out.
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
		// A negative duration asks for the configured PrintStringDuration; if that is absent, the
		// negative value is passed on.
		if (Duration < 0.f && GConfig)
		{
			GConfig->GetFloat(TEXT("Kismet"), TEXT("PrintStringDuration"), Duration, GEngineIni);
		}
		// Without a key each message gets -1, which the engine takes as a new line every time;
		// with a key, a later message replaces the earlier one that has the same key.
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

// Null gives an empty string here, whereas GetObjectName answers None.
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

namespace
{
	constexpr float ImpactPointSize = 16.f;

	FCollisionQueryParams MakeTraceParams(const UObject* WorldContextObject, const TArray<AActor*>& ActorsToIgnore, bool bTraceComplex, bool bIgnoreSelf)
	{
		FCollisionQueryParams Params(FName(TEXT("KismetTrace")), bTraceComplex);
		Params.AddIgnoredActors(ActorsToIgnore);
		if (bIgnoreSelf)
		{
			// The context object's actor: itself, or the first actor among its outers.
			for (const UObject* Object = WorldContextObject; Object; Object = Object->GetOuter())
			{
				// The walk stops at the first actor found, so a component inside an actor ignores
				// that actor but not actors further out.
				if (const AActor* Actor = Cast<const AActor>(Object))
				{
					Params.AddIgnoredActor(Actor);
					break;
				}
			}
		}
		return Params;
	}

	void DrawTrace(const UWorld* World, const FVector& Start, const FVector& End, float Radius, bool bHit, const FHitResult& Hit, EDrawDebugTrace::Type DrawDebugType,
		FLinearColor TraceColor, FLinearColor TraceHitColor, float DrawTime)
	{
		if (DrawDebugType == EDrawDebugTrace::None)
		{
			return;
		}
		const bool bPersistent = DrawDebugType == EDrawDebugTrace::Persistent;
		// Only ForDuration uses DrawTime; the other modes pass zero, and Persistent relies on its
		// flag instead.
		const float LifeTime = DrawDebugType == EDrawDebugTrace::ForDuration ? DrawTime : 0.f;
		const FColor Trace = TraceColor.ToFColor(true);
		const FColor HitColor = TraceHitColor.ToFColor(true);
		if (bHit && Hit.bBlockingHit)
		{
			// Hit.Location is where the centre of the swept shape stopped, while ImpactPoint,
			// drawn below, is the contact on the surface; for a sphere the two lie apart.
			DrawDebugLine(World, Start, Hit.Location, Trace, bPersistent, LifeTime);
			DrawDebugLine(World, Hit.Location, End, HitColor, bPersistent, LifeTime);
			// A line trace passes radius zero and so gets no sphere, only the lines and the impact
			// point.
			if (Radius > 0.f)
			{
				DrawDebugSphere(World, Hit.Location, Radius, 16, HitColor, bPersistent, LifeTime);
			}
			DrawDebugPoint(World, Hit.ImpactPoint, ImpactPointSize, Trace, bPersistent, LifeTime);
		}
		else
		{
			DrawDebugLine(World, Start, End, Trace, bPersistent, LifeTime);
		}
	}

	bool TraceSingle(const UObject* WorldContextObject, const FVector& Start, const FVector& End, float Radius, ETraceTypeQuery TraceChannel, bool bTraceComplex,
		const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf, FLinearColor TraceColor,
		FLinearColor TraceHitColor, float DrawTime)
	{
		// Set first, so the caller gets a hit record with the trace's own start and end even when
		// no world is found.
		OutHit = FHitResult(Start, End);
		UWorld* World = GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::LogAndReturnNull) : nullptr;
		if (World == nullptr)
		{
			return false;
		}
		const FCollisionQueryParams Params = MakeTraceParams(WorldContextObject, ActorsToIgnore, bTraceComplex, bIgnoreSelf);
		const ECollisionChannel Channel = UEngineTypes::ConvertToCollisionChannel(TraceChannel);
		// A radius of zero or less yields the default shape, which makes the sweep act as a line
		// trace.
		const FCollisionShape Shape = Radius > 0.f ? FCollisionShape::MakeSphere(Radius) : FCollisionShape();
		const bool bHit = World->SweepSingleByChannel(OutHit, Start, End, FQuat::Identity, Channel, Shape, Params);
		DrawTrace(World, Start, End, Radius, bHit, OutHit, DrawDebugType, TraceColor, TraceHitColor, DrawTime);
		return bHit;
	}
}

bool UKismetSystemLibrary::LineTraceSingle(const UObject* WorldContextObject, const FVector Start, const FVector End, ETraceTypeQuery TraceChannel, bool bTraceComplex,
	const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf, FLinearColor TraceColor,
	FLinearColor TraceHitColor, float DrawTime)
{
	return TraceSingle(WorldContextObject, Start, End, 0.f, TraceChannel, bTraceComplex, ActorsToIgnore, DrawDebugType, OutHit, bIgnoreSelf, TraceColor, TraceHitColor, DrawTime);
}

bool UKismetSystemLibrary::SphereTraceSingle(const UObject* WorldContextObject, const FVector Start, const FVector End, float Radius, ETraceTypeQuery TraceChannel,
	bool bTraceComplex, const TArray<AActor*>& ActorsToIgnore, EDrawDebugTrace::Type DrawDebugType, FHitResult& OutHit, bool bIgnoreSelf, FLinearColor TraceColor,
	FLinearColor TraceHitColor, float DrawTime)
{
	return TraceSingle(WorldContextObject, Start, End, Radius, TraceChannel, bTraceComplex, ActorsToIgnore, DrawDebugType, OutHit, bIgnoreSelf, TraceColor, TraceHitColor, DrawTime);
}
