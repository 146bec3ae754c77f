/*
 * Records log lines in memory by registering itself with GLog for as long as the object lives. The
 * redirector calls Serialize, which appends under the mutex, and the query methods work on a copy
 * or a count taken under that same mutex.
 */
#include "Logging/HostEngineLog.h"

#include "Logging/LogConsoleState.h"
#include "Misc/OutputDeviceRedirector.h"

FLogCapture::FLogCapture(bool bInSilenceConsole)
	: bSilenceConsole(bInSilenceConsole)
{
	if (bSilenceConsole)
	{
		HostEngine::Private::AddConsoleSilencer(1);
	}
	GLog->AddOutputDevice(this);
}

FLogCapture::~FLogCapture()
{
	// Detaches while the members are still alive; the redirector's lock makes this wait for a
	// delivery in progress on another thread.
	GLog->RemoveOutputDevice(this);
	if (bSilenceConsole)
	{
		HostEngine::Private::AddConsoleSilencer(-1);
	}
}

void FLogCapture::Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category)
{
	std::lock_guard<std::mutex> Lock(Mutex);
	// Flag bits are stripped so that Num(Verbosity) can compare plain levels.
	Lines.Add(FCapturedLogLine{Category, ELogVerbosity::Type(Verbosity & ELogVerbosity::VerbosityMask), FString(V)});
}

TArray<FCapturedLogLine> FLogCapture::GetLines() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Lines;
}

TArray<FString> FLogCapture::GetFormattedLines() const
{
	TArray<FString> Result;
	// Iterates over a copy, so formatting runs without holding the mutex.
	for (const FCapturedLogLine& Line : GetLines())
	{
		Result.Add(Line.ToString());
	}
	return Result;
}

bool FLogCapture::ContainsLine(const FString& FormattedLine) const
{
	for (const FCapturedLogLine& Line : GetLines())
	{
		if (Line.ToString().Equals(FormattedLine, ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

bool FLogCapture::ContainsMessage(const FString& Text) const
{
	for (const FCapturedLogLine& Line : GetLines())
	{
		if (Line.Message.Contains(Text, ESearchCase::CaseSensitive))
		{
			return true;
		}
	}
	return false;
}

int32 FLogCapture::Num() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	return Lines.Num();
}

int32 FLogCapture::Num(ELogVerbosity::Type Verbosity) const
{
	int32 Count = 0;
	for (const FCapturedLogLine& Line : GetLines())
	{
		Count += Line.Verbosity == Verbosity ? 1 : 0;
	}
	return Count;
}

void FLogCapture::Clear()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Lines.Empty();
}
