/*
 * Sends each log message to every registered output device and supplies the console and file
 * devices. Messages enter through the singleton's Serialize, which walks the device list under a
 * recursive mutex, and each device filters and formats for itself. The console device is
 * registered from construction; the file device comes and goes with OpenLogFile and CloseLogFile.
 * Console verbosity and the silencer count are atomics, so they can change while other threads
 * log.
 */
#include "Misc/OutputDeviceRedirector.h"

#include "HAL/FileManager.h"
#include "Logging/HostEngineLog.h"
#include "Logging/LogConsoleState.h"
#include "Logging/LogMacros.h"
#include "Misc/DateTime.h"
#include "Misc/Paths.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace
{
	// A count instead of a flag, so with two silencing captures alive, ending one keeps the
	// console quiet.
	std::atomic<int> ConsoleSilencers{0};

	ELogVerbosity::Type InitialConsoleVerbosity()
	{
		const char* FromEnvironment = std::getenv("HOSTENGINE_CONSOLE_VERBOSITY");
		return FromEnvironment && *FromEnvironment ? ParseLogVerbosityFromString(FString(FromEnvironment)) : ELogVerbosity::Log;
	}

	// A function-local static is initialised on first use, so logging during static initialisation
	// already finds a valid level.
	std::atomic<ELogVerbosity::Type>& ConsoleVerbosity()
	{
		static std::atomic<ELogVerbosity::Type> Verbosity{InitialConsoleVerbosity()};
		return Verbosity;
	}

	/** Prints to stderr. Fatal lines always get through. */
	class FConsoleOutputDevice final : public FOutputDevice
	{
	public:
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			const ELogVerbosity::Type Level = ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask);
			// Larger values mean more detail: at a console level of Log, Warning passes and
			// Verbose is dropped. Fatal skips both the silencer and the level check.
			if (Level != ELogVerbosity::Fatal
				&& (ConsoleSilencers.load(std::memory_order_relaxed) > 0 || Level > ConsoleVerbosity().load(std::memory_order_relaxed)))
			{
				return;
			}
			const FString Line = HostEngine::FormatLogLine(Category, Level, V) + TEXT("\n");
			std::fwrite(*Line, 1, size_t(Line.Len()), stderr);
		}
		void Flush() override { std::fflush(stderr); }
		bool CanBeUsedOnAnyThread() const override { return true; }
	};

	// Owns the FILE it is given and closes it on destruction. It applies no verbosity filter, so
	// the file also gets lines the console drops.
	class FFileOutputDevice final : public FOutputDevice
	{
	public:
		explicit FFileOutputDevice(std::FILE* InFile) : File(InFile) {}
		~FFileOutputDevice() override { std::fclose(File); }

		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			const FString Line = FDateTime::Now().ToString(TEXT("[%Y.%m.%d-%H.%M.%S:%s]"))
				+ HostEngine::FormatLogLine(Category, ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask), V) + TEXT("\n");
			std::fwrite(*Line, 1, size_t(Line.Len()), File);
			// Flushed after each line, so the text has left the process's buffer if it ends
			// abruptly.
			std::fflush(File);
		}
		bool CanBeUsedOnAnyThread() const override { return true; }

	private:
		std::FILE* File;
	};

	// The device is never deleted, because the redirector keeps a pointer to it and may log during
	// exit.
	FConsoleOutputDevice& ConsoleDevice()
	{
		static FConsoleOutputDevice* Device = new FConsoleOutputDevice();
		return *Device;
	}

	// Guards FileDevice. Open and close take this mutex before the redirector's own, and that
	// order must stay the same everywhere to avoid deadlock.
	std::mutex FileDeviceMutex;
	FFileOutputDevice* FileDevice = nullptr;
}

// Set during static initialisation; code that may run earlier has to call Get() instead.
FOutputDeviceRedirector* GLog = FOutputDeviceRedirector::Get();

namespace HostEngine::Private
{
	void AddConsoleSilencer(int Delta)
	{
		ConsoleSilencers.fetch_add(Delta, std::memory_order_relaxed);
	}
}

namespace HostEngine
{
	// Builds the text the devices share: a Warning in LogTemp gives "LogTemp: Warning: text",
	// while the Log level is left unnamed and gives "LogTemp: text". A None category drops the
	// first part.
	FString FormatLogLine(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Message)
	{
		FString Line;
		if (!Category.IsNone())
		{
			Line += Category.ToString();
			Line += TEXT(": ");
		}
		if ((Verbosity & ELogVerbosity::VerbosityMask) != ELogVerbosity::Log)
		{
			Line += ToString(Verbosity);
			Line += TEXT(": ");
		}
		Line += Message ? Message : TEXT("");
		return Line;
	}

	void SetConsoleLogVerbosity(ELogVerbosity::Type Verbosity)
	{
		ConsoleVerbosity().store(ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask), std::memory_order_relaxed);
	}

	ELogVerbosity::Type GetConsoleLogVerbosity()
	{
		return ConsoleVerbosity().load(std::memory_order_relaxed);
	}

	bool OpenLogFile(const FString& Filename)
	{
		// Must finish before the lock below, since CloseLogFile takes the same non-recursive
		// mutex. The previous file is therefore closed even when opening the new one fails.
		CloseLogFile();
		IFileManager::Get().MakeDirectory(*FPaths::GetPath(Filename), true);
		std::FILE* File = std::fopen(*Filename, "wb");
		if (!File)
		{
			UE_LOG(LogHAL, Warning, TEXT("Can't open log file %s: %s"), *Filename, std::strerror(errno));
			return false;
		}
		std::lock_guard<std::mutex> Lock(FileDeviceMutex);
		FileDevice = new FFileOutputDevice(File);
		GLog->AddOutputDevice(FileDevice);
		return true;
	}

	void CloseLogFile()
	{
		std::lock_guard<std::mutex> Lock(FileDeviceMutex);
		if (FileDevice)
		{
			// Removal waits on the redirector's mutex, so no other thread is still inside the
			// device when it is deleted.
			GLog->RemoveOutputDevice(FileDevice);
			delete FileDevice;
			FileDevice = nullptr;
		}
	}
}

FOutputDeviceRedirector::FOutputDeviceRedirector()
{
	OutputDevices.Add(&ConsoleDevice());
}

FOutputDeviceRedirector* FOutputDeviceRedirector::Get()
{
	// Never destroyed: static destructors of other libraries may still log at exit.
	static FOutputDeviceRedirector* Singleton = new FOutputDeviceRedirector();
	return Singleton;
}

void FOutputDeviceRedirector::AddOutputDevice(FOutputDevice* OutputDevice)
{
	if (!OutputDevice)
	{
		return;
	}
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Adding a device twice registers it once, so it gets each message once.
	OutputDevices.AddUnique(OutputDevice);
}

void FOutputDeviceRedirector::RemoveOutputDevice(FOutputDevice* OutputDevice)
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	OutputDevices.Remove(OutputDevice);
}

bool FOutputDeviceRedirector::IsRedirectingTo(FOutputDevice* OutputDevice) const
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	return OutputDevices.Contains(OutputDevice);
}

void FOutputDeviceRedirector::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	// The mutex is recursive so that a device may log or change the device list from inside its
	// own Serialize.
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	// Indexing copes with a device that adds or removes devices from inside Serialize.
	for (int32 Index = 0; Index < OutputDevices.Num(); ++Index)
	{
		OutputDevices[Index]->Serialize(V ? V : TEXT(""), Verbosity, Category);
	}
}

void FOutputDeviceRedirector::Flush()
{
	std::lock_guard<std::recursive_mutex> Lock(Mutex);
	for (int32 Index = 0; Index < OutputDevices.Num(); ++Index)
	{
		OutputDevices[Index]->Flush();
	}
}

void FOutputDeviceRedirector::TearDown()
{
	// Closes the file first, then flushes the devices that remain. The redirector itself stays
	// usable afterwards.
	HostEngine::CloseLogFile();
	Flush();
}
