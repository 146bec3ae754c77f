#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Misc/Optional.h"

namespace HostEngine
{
	/** What FPlatformProcess::LaunchURL was asked to open, in order: the URL, then " " and Parms when given. */
	CORE_API TArray<FString> GetLaunchedURLs();
	/** Files and folders given to LaunchFileInDefaultExternalApplication and ExploreFolder, in order. */
	CORE_API TArray<FString> GetLaunchedFiles();
	/** Every text put on the clipboard, oldest first. */
	CORE_API TArray<FString> GetClipboardCopies();

	struct FExitRequest
	{
		bool bForce = false;
		TOptional<uint8> ReturnCode;
		FString CallSite;
	};
	CORE_API TArray<FExitRequest> GetExitRequests();
	CORE_API bool IsExitRequested();

	/** Forgets everything recorded above and empties the clipboard. */
	CORE_API void ResetPlatformRecorders();
}
