#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

namespace ELaunchVerb
{
	enum Type { Open, Edit };
}

/** Process-level services. Launching URLs, files or folders is recorded (see HAL/HostEnginePlatform.h), never carried out. */
struct CORE_API FPlatformProcess
{
	/** Folder of the running executable, ending with '/'. */
	static const TCHAR* BaseDir();
	/** $TMPDIR (or /tmp), ending with '/'. */
	static const TCHAR* UserTempDir();
	/** $HOME, ending with '/'. */
	static const TCHAR* UserHomeDir();
	/** The user's documents folder, ending with '/'. */
	static const TCHAR* UserDir();
	/** $XDG_CONFIG_HOME (or ~/.config), ending with '/'. */
	static const TCHAR* UserSettingsDir();
	static const TCHAR* ApplicationSettingsDir();
	static const TCHAR* ComputerName();
	static const TCHAR* UserName(bool bOnlyAlphaNumeric = true);
	static const TCHAR* ExecutablePath();
	static const TCHAR* ExecutableName(bool bRemoveExtension = true);
	static FString GetCurrentWorkingDirectory();
	static uint32 GetCurrentProcessId();

	static void Sleep(float Seconds);
	static void SleepNoStats(float Seconds) { Sleep(Seconds); }

	/** dlopen with RTLD_NOW | RTLD_LOCAL; null plus a log line on failure. */
	static void* GetDllHandle(const TCHAR* Filename);
	static void FreeDllHandle(void* DllHandle);
	/** Null when the library has no such symbol. */
	static void* GetDllExport(void* DllHandle, const TCHAR* ProcName);

	static bool CanLaunchURL(const TCHAR* URL);
	static void LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error);
	static bool LaunchFileInDefaultExternalApplication(const TCHAR* FileName, const TCHAR* Parms = nullptr, ELaunchVerb::Type Verb = ELaunchVerb::Open,
		bool bPromptToOpenOnFailure = true);
	static void ExploreFolder(const TCHAR* FilePath);
};
