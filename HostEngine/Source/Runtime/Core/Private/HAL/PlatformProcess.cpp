/*
 * Answers questions about the process, its user and the machine from POSIX calls and environment
 * variables, and wraps the loading of shared libraries. Strings returned as raw pointers live in
 * per-thread buffers filled by Keep. Requests to open a URL, file or folder start nothing: they
 * are added to the shared platform recorders under their mutex, where they can be read back.
 */
#include "HAL/PlatformProcess.h"

#include "HAL/HostEnginePlatformState.h"
#include "Logging/LogMacros.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <pwd.h>
#include <thread>
#include <unistd.h>

namespace
{
	FString WithTrailingSlash(FString Dir)
	{
		if (!Dir.EndsWith(TEXT("/")))
		{
			Dir += TEXT("/");
		}
		return Dir;
	}

	/** Returned strings stay valid until the same thread asks the same question again. */
	const TCHAR* Keep(int32 Slot, FString Value)
	{
		// Slot must be 0 to 7. Being per thread, a buffer can't be overwritten by another thread
		// while a caller reads it.
		thread_local FString Buffers[8];
		Buffers[Slot] = MoveTemp(Value);
		return *Buffers[Slot];
	}

	// A variable that is set but empty counts as unset: an empty TMPDIR still gives "/tmp".
	FString EnvOr(const char* Name, const FString& Fallback)
	{
		const char* Value = std::getenv(Name);
		return Value && *Value ? FString(Value) : Fallback;
	}

	FString HomeDir()
	{
		// The environment wins over the account database, so a process can be given another home;
		// "/tmp" is left when neither has one.
		if (const char* Home = std::getenv("HOME"); Home && *Home)
		{
			return FString(Home);
		}
		const passwd* Entry = ::getpwuid(::getuid());
		return Entry && Entry->pw_dir ? FString(Entry->pw_dir) : FString(TEXT("/tmp"));
	}

	FString ExecutableFile()
	{
		char Buffer[PATH_MAX];
		// readlink doesn't terminate the text, so its length goes along with the buffer. A failure
		// returns -1 and ends as an empty string.
		const ssize_t Length = ::readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
		return Length > 0 ? FString(int32(Length), Buffer) : FString();
	}

	// The member pointer picks the list, so one locked append serves them all. The mutex is not
	// recursive, so a caller must not hold it already.
	void Record(TArray<FString> HostEngine::Private::FPlatformRecorders::*List, const FString& Entry)
	{
		auto& Recorders = HostEngine::Private::PlatformRecorders();
		std::lock_guard<std::mutex> Lock(Recorders.Mutex);
		(Recorders.*List).Add(Entry);
	}
}

const TCHAR* FPlatformProcess::BaseDir()
{
	const FString Executable = ExecutableFile();
	const int32 Slash = Executable.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd);
	// The slash is kept: "/opt/app/bin/tool" gives "/opt/app/bin/".
	return Keep(0, Slash == INDEX_NONE ? FString(TEXT("./")) : Executable.Left(Slash + 1));
}

const TCHAR* FPlatformProcess::UserTempDir()
{
	return Keep(1, WithTrailingSlash(EnvOr("TMPDIR", FString(TEXT("/tmp")))));
}

const TCHAR* FPlatformProcess::UserHomeDir()
{
	return Keep(2, WithTrailingSlash(HomeDir()));
}

const TCHAR* FPlatformProcess::UserDir()
{
	// The home directory gets its slash before the folder name is added: "/home/u" becomes
	// "/home/u/Documents/", not "/home/uDocuments/".
	return Keep(3, WithTrailingSlash(EnvOr("XDG_DOCUMENTS_DIR", WithTrailingSlash(HomeDir()) + TEXT("Documents"))));
}

const TCHAR* FPlatformProcess::UserSettingsDir()
{
	return Keep(4, WithTrailingSlash(EnvOr("XDG_CONFIG_HOME", WithTrailingSlash(HomeDir()) + TEXT(".config"))));
}

const TCHAR* FPlatformProcess::ApplicationSettingsDir()
{
	return UserSettingsDir();
}

const TCHAR* FPlatformProcess::ComputerName()
{
	// Zero-filled, with the last byte held back, because gethostname need not terminate a name
	// that it cuts short.
	char Buffer[256] = {};
	return Keep(5, ::gethostname(Buffer, sizeof(Buffer) - 1) == 0 ? FString(Buffer) : FString(TEXT("localhost")));
}

const TCHAR* FPlatformProcess::UserName(bool bOnlyAlphaNumeric)
{
	const passwd* Entry = ::getpwuid(::getuid());
	// Here the account database comes first and the environment second, the reverse of HomeDir.
	FString Name = Entry && Entry->pw_name ? FString(Entry->pw_name) : EnvOr("USER", FString(TEXT("user")));
	if (bOnlyAlphaNumeric)
	{
		FString Filtered;
		for (const TCHAR C : Name)
		{
			// Turns "jo-ann.2" into "joann2"; a name without any letters or digits ends up empty.
			if (FChar::IsAlnum(C))
			{
				Filtered.AppendChar(C);
			}
		}
		Name = Filtered;
	}
	return Keep(6, Name);
}

const TCHAR* FPlatformProcess::ExecutablePath()
{
	return Keep(7, ExecutableFile());
}

const TCHAR* FPlatformProcess::ExecutableName(bool bRemoveExtension)
{
	const FString Executable = ExecutableFile();
	// Without a slash, Find returns INDEX_NONE, which is -1, so nothing is chopped off and the
	// whole text is the name.
	FString Name = Executable.RightChop(Executable.Find(TEXT("/"), ESearchCase::CaseSensitive, ESearchDir::FromEnd) + 1);
	int32 Dot = INDEX_NONE;
	// Cuts at the last dot only, so "tool.v2.bin" becomes "tool.v2". A dot in first place is no
	// extension, and ".tool" stays whole.
	if (bRemoveExtension && Name.FindLastChar('.', Dot) && Dot > 0)
	{
		Name.LeftInline(Dot);
	}
	return Keep(7, Name);
}

FString FPlatformProcess::GetCurrentWorkingDirectory()
{
	char Buffer[PATH_MAX];
	return ::getcwd(Buffer, sizeof(Buffer)) ? FString(Buffer) : FString(TEXT("/"));
}

uint32 FPlatformProcess::GetCurrentProcessId()
{
	return uint32(::getpid());
}

void FPlatformProcess::Sleep(float Seconds)
{
	// Zero and negative times give up the rest of the time slice instead of sleeping.
	if (Seconds > 0.f)
	{
		std::this_thread::sleep_for(std::chrono::duration<double>(Seconds));
	}
	else
	{
		std::this_thread::yield();
	}
}

void* FPlatformProcess::GetDllHandle(const TCHAR* Filename)
{
	if (!Filename || !*Filename)
	{
		UE_LOG(LogHAL, Warning, TEXT("GetDllHandle: no library name given"));
		return nullptr;
	}
	// RTLD_NOW makes an unresolved function fail here rather than at its first call; RTLD_LOCAL
	// keeps the library's symbols out of the lookups of libraries loaded later.
	void* Handle = ::dlopen(Filename, RTLD_NOW | RTLD_LOCAL);
	if (!Handle)
	{
		// Read once and kept, because dlerror clears the message as it returns it.
		const char* Error = ::dlerror();
		UE_LOG(LogHAL, Warning, TEXT("dlopen failed: %s"), Error ? Error : Filename);
	}
	return Handle;
}

void FPlatformProcess::FreeDllHandle(void* DllHandle)
{
	if (DllHandle)
	{
		::dlclose(DllHandle);
	}
}

void* FPlatformProcess::GetDllExport(void* DllHandle, const TCHAR* ProcName)
{
	if (!DllHandle || !ProcName)
	{
		return nullptr;
	}
	::dlerror();
	return ::dlsym(DllHandle, ProcName);
}

bool FPlatformProcess::CanLaunchURL(const TCHAR* URL)
{
	return URL != nullptr && *URL != '\0';
}

void FPlatformProcess::LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error)
{
	// Emptied first, so that text in it after the call means failure.
	if (Error)
	{
		Error->Empty();
	}
	if (!CanLaunchURL(URL))
	{
		if (Error)
		{
			*Error = TEXT("No URL given");
		}
		return;
	}
	FString Entry(URL);
	if (Parms && *Parms)
	{
		Entry += TEXT(" ");
		Entry += Parms;
	}
	UE_LOG(LogHAL, Log, TEXT("LaunchURL %s"), *Entry);
	Record(&HostEngine::Private::FPlatformRecorders::LaunchedURLs, Entry);
}

bool FPlatformProcess::LaunchFileInDefaultExternalApplication(const TCHAR* FileName, const TCHAR* Parms, ELaunchVerb::Type Verb,
	bool bPromptToOpenOnFailure)
{
	if (!FileName || !*FileName)
	{
		return false;
	}
	// True means that the request was recorded, not that an application opened the file.
	Record(&HostEngine::Private::FPlatformRecorders::LaunchedFiles, FString(FileName));
	return true;
}

void FPlatformProcess::ExploreFolder(const TCHAR* FilePath)
{
	if (FilePath && *FilePath)
	{
		// Goes to the same list as opened files, so GetLaunchedFiles returns both.
		Record(&HostEngine::Private::FPlatformRecorders::LaunchedFiles, FString(FilePath));
	}
}
