#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "Misc/OutputDevice.h"
#include "UObject/NameTypes.h"

#include <mutex>

namespace HostEngine
{
	/** "LogCategory: Warning: message"; Log-level lines have no verbosity part and NAME_None lines no category. */
	CORE_API FString FormatLogLine(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Message);

	/**
	 * Least important verbosity the console (stderr) prints; Log by default, or the name in the environment variable
	 * HOSTENGINE_CONSOLE_VERBOSITY (for example "Warning", which keeps test output readable).
	 */
	CORE_API void SetConsoleLogVerbosity(ELogVerbosity::Type Verbosity);
	CORE_API ELogVerbosity::Type GetConsoleLogVerbosity();

	/** Also writes every line, time-stamped, to Filename (its folder is created); false plus a log line when it can't. */
	CORE_API bool OpenLogFile(const FString& Filename);
	CORE_API void CloseLogFile();
}

/** One line seen by an FLogCapture. */
struct FCapturedLogLine
{
	FName Category;
	ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
	FString Message;

	/** The line as the console prints it. */
	FString ToString() const { return HostEngine::FormatLogLine(Category, Verbosity, *Message); }
};

/** Records every log line while it lives (test hook); by default the console prints nothing meanwhile. */
class CORE_API FLogCapture : public FOutputDevice
{
public:
	explicit FLogCapture(bool bSilenceConsole = true);
	~FLogCapture() override;
	FLogCapture(const FLogCapture&) = delete;
	FLogCapture& operator=(const FLogCapture&) = delete;

	TArray<FCapturedLogLine> GetLines() const;
	/** Every line as the console prints it. */
	TArray<FString> GetFormattedLines() const;
	/** Whether a line printed exactly so ("LogTemp: Warning: text") was logged. */
	bool ContainsLine(const FString& FormattedLine) const;
	/** Whether any message contains Text (case-sensitive). */
	bool ContainsMessage(const FString& Text) const;
	int32 Num() const;
	int32 Num(ELogVerbosity::Type Verbosity) const;
	void Clear();

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	bool CanBeUsedOnAnyThread() const override { return true; }
	bool CanBeUsedOnMultipleThreads() const override { return true; }

private:
	mutable std::mutex Mutex;
	TArray<FCapturedLogLine> Lines;
	bool bSilenceConsole;
};
