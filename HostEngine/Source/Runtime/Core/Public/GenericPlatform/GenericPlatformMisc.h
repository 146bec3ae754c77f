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

	/** The error of the last failed system call on this thread (errno). */
	static uint32 GetLastError();
	/** The system's description of Error, or of GetLastError() when Error is 0, written to OutBuffer; returns OutBuffer. */
	static const TCHAR* GetSystemErrorMessage(TCHAR* OutBuffer, int32 BufferCount, int32 Error = 0);
};
