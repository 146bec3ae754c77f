#pragma once

#include "CoreMinimal.h"
#include "HostEngineLoop.h"
#include "UObject/Object.h"

#include <cstdio>

/** Terminal output and engine waits shared by the host session and its stages. */
namespace HostConsole
{
	inline void PrintLine(const FString& Line)
	{
		std::printf("%s\n", *Line);
		std::fflush(stdout);
	}

	inline void PrintSection(const FString& Title)
	{
		PrintLine(FString());
		PrintLine(FString::Printf(TEXT("== %s"), *Title));
	}

	/** Ticks the running engine until Done holds; replies come from real sockets, so it sleeps a little between ticks. */
	inline bool WaitFor(TFunction<bool()> Done, float MaxSeconds = 30.f)
	{
		FHostEngineLoop* Engine = FHostEngineLoop::GetRunning();
		return Engine != nullptr && Engine->TickUntil(MoveTemp(Done), MaxSeconds, 1.f / 60.f, 0.005f);
	}

	/** A request leaves the root set once its outcome has been handled. */
	inline bool WaitUntilHandled(UObject* Request)
	{
		return WaitFor([Request]() { return !Request->IsRooted(); });
	}
}
