/*
 * Serves process-level requests for environment variables, clipboard, exit, core counts and error
 * text through the C and C++ libraries and POSIX setenv. Clipboard and exit calls only write to
 * shared recorders under their mutex, so copied text can be pasted back and an exit request
 * becomes a record while the process runs on.
 */
#include "GenericPlatform/GenericPlatformMisc.h"

#include "HAL/HostEnginePlatformState.h"
#include "Logging/LogMacros.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <thread>

FString FGenericPlatformMisc::GetEnvironmentVariable(const TCHAR* VariableName)
{
	const char* Value = VariableName ? std::getenv(VariableName) : nullptr;
	return Value ? FString(Value) : FString();
}

void FGenericPlatformMisc::SetEnvironmentVar(const TCHAR* VariableName, const TCHAR* Value)
{
	if (!VariableName || !*VariableName)
	{
		return;
	}
	// An empty value removes the variable just as null does; GetEnvironmentVariable then reads it
	// back as an empty string.
	if (Value && *Value)
	{
		::setenv(VariableName, Value, 1);
	}
	else
	{
		::unsetenv(VariableName);
	}
}

void FGenericPlatformMisc::ClipboardCopy(const TCHAR* Str)
{
	auto& Recorders = HostEngine::Private::PlatformRecorders();
	std::lock_guard<std::mutex> Lock(Recorders.Mutex);
	Recorders.Clipboard = Str ? Str : TEXT("");
	Recorders.ClipboardCopies.Add(Recorders.Clipboard);
}

void FGenericPlatformMisc::ClipboardPaste(FString& Dest)
{
	auto& Recorders = HostEngine::Private::PlatformRecorders();
	std::lock_guard<std::mutex> Lock(Recorders.Mutex);
	Dest = Recorders.Clipboard;
}

void FGenericPlatformMisc::RequestExit(bool Force, const TCHAR* CallSite)
{
	UE_LOG(LogExit, Log, TEXT("Exit requested%s%s%s"), Force ? TEXT(" (forced)") : TEXT(""), CallSite ? TEXT(" by ") : TEXT(""),
		CallSite ? CallSite : TEXT(""));
	auto& Recorders = HostEngine::Private::PlatformRecorders();
	std::lock_guard<std::mutex> Lock(Recorders.Mutex);
	Recorders.ExitRequests.Add(HostEngine::FExitRequest{Force, {}, FString(CallSite)});
}

void FGenericPlatformMisc::RequestExitWithStatus(bool Force, uint8 ReturnCode, const TCHAR* CallSite)
{
	UE_LOG(LogExit, Log, TEXT("Exit requested with status %d%s"), ReturnCode, Force ? TEXT(" (forced)") : TEXT(""));
	auto& Recorders = HostEngine::Private::PlatformRecorders();
	std::lock_guard<std::mutex> Lock(Recorders.Mutex);
	Recorders.ExitRequests.Add(HostEngine::FExitRequest{Force, ReturnCode, FString(CallSite)});
}

int32 FGenericPlatformMisc::NumberOfCores()
{
	const unsigned Count = std::thread::hardware_concurrency();
	// hardware_concurrency may return 0 when the count is unknown, so report at least one core.
	return Count > 0 ? int32(Count) : 1;
}

int32 FGenericPlatformMisc::NumberOfCoresIncludingHyperthreads()
{
	return NumberOfCores();
}

int32 FGenericPlatformMisc::NumberOfWorkerThreadsToSpawn()
{
	const int32 Cores = NumberOfCores();
	// Leaves two cores free but gives at least one worker: 8 cores yield 6, while 3, 2 or 1 yield
	// 1.
	return Cores > 2 ? Cores - 2 : 1;
}

void FGenericPlatformMisc::LocalPrint(const TCHAR* Str)
{
	if (Str)
	{
		std::fputs(Str, stderr);
	}
}

uint32 FGenericPlatformMisc::GetLastError()
{
	return uint32(errno);
}

const TCHAR* FGenericPlatformMisc::GetSystemErrorMessage(TCHAR* OutBuffer, int32 BufferCount, int32 Error)
{
	if (!OutBuffer || BufferCount <= 0)
	{
		return OutBuffer;
	}
	// Zero selects the calling thread's errno, so call this before another library call overwrites
	// it.
	const int32 Code = Error != 0 ? Error : int32(GetLastError());
	// A long message is cut to BufferCount - 1 characters and still null-terminated.
	std::snprintf(OutBuffer, size_t(BufferCount), "%s", std::strerror(Code));
	return OutBuffer;
}
