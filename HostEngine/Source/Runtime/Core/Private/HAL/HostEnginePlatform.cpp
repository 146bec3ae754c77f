/*
 * Gives access to the process-wide record of launches, clipboard copies and exit requests. Each
 * getter copies its list while holding the record's mutex, so the caller gets a snapshot that
 * later entries don't change.
 */
#include "HAL/HostEnginePlatform.h"

#include "HAL/HostEnginePlatformState.h"

namespace HostEngine::Private
{
	FPlatformRecorders& PlatformRecorders()
	{
		// Not deleted, so late shutdown code can still reach the recorders and their mutex.
		static FPlatformRecorders* Recorders = new FPlatformRecorders();
		return *Recorders;
	}
}

namespace HostEngine
{
	using Private::PlatformRecorders;

	TArray<FString> GetLaunchedURLs()
	{
		std::lock_guard<std::mutex> Lock(PlatformRecorders().Mutex);
		// The copy is made before Lock is released at the end of the scope.
		return PlatformRecorders().LaunchedURLs;
	}

	TArray<FString> GetLaunchedFiles()
	{
		std::lock_guard<std::mutex> Lock(PlatformRecorders().Mutex);
		return PlatformRecorders().LaunchedFiles;
	}

	TArray<FString> GetClipboardCopies()
	{
		std::lock_guard<std::mutex> Lock(PlatformRecorders().Mutex);
		return PlatformRecorders().ClipboardCopies;
	}

	TArray<FExitRequest> GetExitRequests()
	{
		std::lock_guard<std::mutex> Lock(PlatformRecorders().Mutex);
		return PlatformRecorders().ExitRequests;
	}

	bool IsExitRequested()
	{
		std::lock_guard<std::mutex> Lock(PlatformRecorders().Mutex);
		return PlatformRecorders().ExitRequests.Num() > 0;
	}

	void ResetPlatformRecorders()
	{
		std::lock_guard<std::mutex> Lock(PlatformRecorders().Mutex);
		// Replaces the contents only. The mutex has to stay as it is, since Lock holds it during
		// the assignment.
		PlatformRecorders() = Private::FPlatformRecorders();
	}
}
