/*
 * Declares the process-wide record of platform requests, whose lists and clipboard text share one
 * mutex that users of the fields lock themselves.
 */
#pragma once

#include "HAL/HostEnginePlatform.h"

#include <mutex>

namespace HostEngine::Private
{
	struct FPlatformRecorders
	{
		std::mutex Mutex;
		TArray<FString> LaunchedURLs;
		TArray<FString> LaunchedFiles;
		TArray<FString> ClipboardCopies;
		FString Clipboard;
		TArray<FExitRequest> ExitRequests;

		FPlatformRecorders() = default;
		/* A std::mutex can't be moved, so only the data is. A new field must be added here too, or
		   a reset would leave its old value in place. */
		FPlatformRecorders& operator=(FPlatformRecorders&& Other)
		{
			LaunchedURLs = MoveTemp(Other.LaunchedURLs);
			LaunchedFiles = MoveTemp(Other.LaunchedFiles);
			ClipboardCopies = MoveTemp(Other.ClipboardCopies);
			Clipboard = MoveTemp(Other.Clipboard);
			ExitRequests = MoveTemp(Other.ExitRequests);
			return *this;
		}
	};

	FPlatformRecorders& PlatformRecorders();
}
