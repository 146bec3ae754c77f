/*
 * Writes content errors to a log category and limits how many lines errors of one kind may take.
 * Error and Errorf both end in Report, which counts by kind, prints the first LinesPerKind of them
 * and stays silent after that. The destructor then says how many were left out, so those closing
 * lines appear when the log object goes away, not during the reading.
 */
#include "HostEngineContentErrorLog.h"

#include "Logging/LogMacros.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace HostEngine
{
	namespace
	{
		FString FormatV(const TCHAR* Format, va_list Args)
		{
			va_list Copy;
			// The measuring pass uses up its argument list, so it gets a copy and Args stays whole
			// for the writing pass.
			va_copy(Copy, Args);
			const int Needed = std::vsnprintf(nullptr, 0, Format, Copy);
			va_end(Copy);
			std::string Text;
			// Needed does not count the terminator, hence the + 1 below. A negative result means
			// the format failed, and the text stays empty.
			if (Needed > 0)
			{
				Text.resize(static_cast<SIZE_T>(Needed));
				std::vsnprintf(Text.data(), static_cast<SIZE_T>(Needed) + 1, Format, Args);
			}
			return FString(MoveTemp(Text));
		}
	}

	FContentErrorLog::FContentErrorLog(const FLogCategoryBase& InCategory, const FString& InFileName, bool bInQuiet)
		: Category(InCategory), FileName(InFileName), bQuiet(bInQuiet)
	{
	}

	FContentErrorLog::~FContentErrorLog()
	{
		if (bQuiet || Category.IsSuppressed(ELogVerbosity::Error))
		{
			return;
		}
		for (const TPair<FString, FKind>& Kind : Kinds)
		{
			if (Kind.Value.Count > LinesPerKind)
			{
				Private::LogPrintf(Category, ELogVerbosity::Error, TEXT("%s: %d more errors like \"%s\" were left out"), *FileName,
					Kind.Value.Count - LinesPerKind, *Kind.Value.First);
			}
		}
	}

	void FContentErrorLog::Error(const FString& Path, const FString& Message)
	{
		// The whole message serves as the kind, so identical messages are counted together and
		// differing ones apart.
		Report(Path, Message, Message);
	}

	void FContentErrorLog::Errorf(const FString& Path, const TCHAR* Format, ...)
	{
		va_list Args;
		va_start(Args, Format);
		ErrorV(Path, Format, Args);
		va_end(Args);
	}

	void FContentErrorLog::ErrorV(const FString& Path, const TCHAR* Format, va_list Args)
	{
		// The unformatted text is the kind: "there is no class %s" is one kind, whichever class is
		// missing.
		const FString KindName(Format);
		// Past the lines of its kind, an error is only counted: a million of them are not formatted a million times.
		const FKind* Known = Kinds.Find(KindName);
		Report(Path, KindName, Known && Known->Count >= LinesPerKind ? FString() : FormatV(Format, Args));
	}

	void FContentErrorLog::Report(const FString& Path, const FString& KindName, const FString& Message)
	{
		++NumErrors;
		FKind& Kind = Kinds.FindOrAdd(KindName);
		if (++Kind.Count > LinesPerKind)
		{
			return;
		}
		const FString Line = Path.IsEmpty() ? Message : Path + TEXT(": ") + Message;
		// Kept for the destructor, which quotes it as the example of its kind.
		if (Kind.Count == 1)
		{
			Kind.First = Line;
		}
		if (!bQuiet && !Category.IsSuppressed(ELogVerbosity::Error))
		{
			Private::LogPrintf(Category, ELogVerbosity::Error, TEXT("%s: %s"), *FileName, *Line);
		}
	}
}
