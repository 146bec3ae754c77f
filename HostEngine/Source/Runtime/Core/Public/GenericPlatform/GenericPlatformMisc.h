#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/** Miscellaneous platform services. The clipboard is in memory and exit requests are recorded (HAL/HostEnginePlatform.h). */
struct CORE_API FGenericPlatformMisc
{
	static FString GetEnvironmentVariable(const TCHAR* VariableName);
	static void SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value);

	static void ClipboardCopy(const TCHAR* Str);
	static void ClipboardPaste(FString& Dest);

	/** Recorded; the engine loop decides what to do with it. */
	static void RequestExit(bool Force, const TCHAR* CallSite = nullptr);
	static void RequestExitWithStatus(bool Force, uint8 ReturnCode, const TCHAR* CallSite = nullptr);

	static int32 NumberOfCores();
	static int32 NumberOfCoresIncludingHyperthreads();
	static int32 NumberOfWorkerThreadsToSpawn();
	static const TCHAR* GetDefaultPathSeparator() { return TEXT("/"); }
	static const TCHAR* GetPlatformName() { return TEXT("Linux"); }
	static bool IsDebuggerPresent() { return false; }
	static void LocalPrint(const TCHAR* Str);
};
