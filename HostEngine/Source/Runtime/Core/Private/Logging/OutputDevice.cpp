/*
 * Formats printf-style arguments and hands the text to the virtual Serialize, so a derived device
 * gets these helpers by implementing that one method. The overloads differ in which verbosity and
 * category they supply.
 */
#include "Misc/OutputDevice.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace
{
	std::string FormatV(const TCHAR* Format, va_list Args)
	{
		va_list Copy;
		va_copy(Copy, Args);
		// This pass only measures; the second one writes into a string of exactly that size.
		const int Needed = std::vsnprintf(nullptr, 0, Format, Copy);
		va_end(Copy);
		if (Needed <= 0)
		{
			return std::string();
		}
		std::string Result(size_t(Needed), '\0');
		std::vsnprintf(Result.data(), size_t(Needed) + 1, Format, Args);
		return Result;
	}
}

void FOutputDevice::Logf(const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	// A null format still reaches Serialize, as an empty message.
	const std::string Message = Fmt ? FormatV(Fmt, Args) : std::string();
	va_end(Args);
	Serialize(Message.c_str(), ELogVerbosity::Log, NAME_None);
}

void FOutputDevice::Logf(ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	const std::string Message = Fmt ? FormatV(Fmt, Args) : std::string();
	va_end(Args);
	Serialize(Message.c_str(), Verbosity, NAME_None);
}

void FOutputDevice::CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...)
{
	va_list Args;
	va_start(Args, Fmt);
	const std::string Message = Fmt ? FormatV(Fmt, Args) : std::string();
	va_end(Args);
	Serialize(Message.c_str(), Verbosity, Category);
}
