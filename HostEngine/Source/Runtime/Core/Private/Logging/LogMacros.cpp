/*
 * Defines the shared log categories and turns printf-style log calls into finished text for the
 * redirector. Both entry points format through FormatLogMessage and pass the text on with the
 * category's name; the fatal one then flushes and aborts.
 */
#include "Logging/LogMacros.h"

#include "Containers/UnrealString.h"
#include "Misc/OutputDeviceRedirector.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

DEFINE_LOG_CATEGORY(LogTemp);
DEFINE_LOG_CATEGORY(LogCore);
DEFINE_LOG_CATEGORY(LogHAL);
DEFINE_LOG_CATEGORY(LogInit);
DEFINE_LOG_CATEGORY(LogExit);
DEFINE_LOG_CATEGORY(LogConfig);
DEFINE_LOG_CATEGORY(LogConsoleManager);
DEFINE_LOG_CATEGORY(LogConsoleResponse);
DEFINE_LOG_CATEGORY(LogPlatformFile);
DEFINE_LOG_CATEGORY(LogStreaming);

namespace
{
	std::string FormatLogMessage(const TCHAR* Format, va_list Args)
	{
		if (!Format)
		{
			return std::string();
		}
		char Stack[512];
		va_list Copy;
		// vsnprintf uses up the list it reads, so the first pass works on a copy and Args stays
		// usable for the second.
		va_copy(Copy, Args);
		const int Needed = std::vsnprintf(Stack, sizeof(Stack), Format, Copy);
		va_end(Copy);
		if (Needed < 0)
		{
			return std::string(Format);
		}
		// Up to 511 characters fit beside the terminator; a 512-character message takes the second
		// pass below.
		if (size_t(Needed) < sizeof(Stack))
		{
			return std::string(Stack, size_t(Needed));
		}
		std::string Result(size_t(Needed), '\0');
		std::vsnprintf(Result.data(), size_t(Needed) + 1, Format, Args);
		return Result;
	}
}

namespace HostEngine::Private
{
	void LogPrintf(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, ...)
	{
		va_list Args;
		va_start(Args, Format);
		const std::string Message = FormatLogMessage(Format, Args);
		va_end(Args);
		FOutputDeviceRedirector::Get()->Serialize(Message.c_str(), Verbosity, Category.GetCategoryName());
	}

	void LogFatalPrintf(const FLogCategoryBase& Category, const TCHAR* Format, ...)
	{
		va_list Args;
		va_start(Args, Format);
		const std::string Message = FormatLogMessage(Format, Args);
		va_end(Args);
		FOutputDeviceRedirector::Get()->Serialize(Message.c_str(), ELogVerbosity::Fatal, Category.GetCategoryName());
		// abort runs no destructors, so devices must write out what they hold first.
		FOutputDeviceRedirector::Get()->Flush();
		std::abort();
	}
}
