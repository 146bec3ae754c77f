/*
 * Filters log lines in two stages before formatting them. The compile-time stage discards calls
 * above the global or category limit; the run-time stage asks the category's IsSuppressed.
 * Arguments are evaluated only after both stages pass, so they must not carry side effects the
 * program needs. Fatal skips both stages and goes straight to a function that does not return.
 */
#pragma once

#include "CoreTypes.h"
#include "Logging/LogCategory.h"
#include "Logging/LogVerbosity.h"

#include <type_traits>

// A bare enumerator name, because HE_LOG_COMPILED_IN puts ELogVerbosity:: in front of it.
#define COMPILED_IN_MINIMUM_VERBOSITY VeryVerbose

namespace HostEngine::Private
{
	// The attribute makes the compiler check the arguments against the format: parameter 3 is the
	// format and the values start at 4.
	CORE_API void LogPrintf(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, ...)
		__attribute__((format(printf, 3, 4)));
	[[noreturn]] CORE_API void LogFatalPrintf(const FLogCategoryBase& Category, const TCHAR* Format, ...)
		__attribute__((format(printf, 2, 3)));
}

// Usable in if constexpr because the limit comes from the category's type, not its object. For a
// category compiled up to Log (5), Warning (3) stays in and Verbose (6) is dropped.
#define HE_LOG_COMPILED_IN(CategoryName, Verbosity) \
	((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <= ELogVerbosity::COMPILED_IN_MINIMUM_VERBOSITY \
		&& (ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) <= std::remove_cvref_t<decltype(CategoryName)>::CompileTimeVerbosity)

/** printf-style log line; Fatal logs, then aborts. */
#define UE_LOG(CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if constexpr ((ELogVerbosity::Verbosity & ELogVerbosity::VerbosityMask) == ELogVerbosity::Fatal) \
		{ \
			::HostEngine::Private::LogFatalPrintf(CategoryName, Format, ##__VA_ARGS__); \
		} \
		else if constexpr (HE_LOG_COMPILED_IN(CategoryName, Verbosity)) \
		{ \
			if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity)) \
			{ \
				::HostEngine::Private::LogPrintf(CategoryName, ELogVerbosity::Verbosity, Format, ##__VA_ARGS__); \
			} \
		} \
	} while (false)

// Condition is evaluated even when the category is suppressed; the format arguments are not.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...) \
	do \
	{ \
		if (Condition) \
		{ \
			UE_LOG(CategoryName, Verbosity, Format, ##__VA_ARGS__); \
		} \
	} while (false)

// Lets a caller skip costly preparation for a line that would be filtered out.
#define UE_LOG_ACTIVE(CategoryName, Verbosity) \
	(HE_LOG_COMPILED_IN(CategoryName, Verbosity) && !CategoryName.IsSuppressed(ELogVerbosity::Verbosity))
#define UE_GET_LOG_VERBOSITY(CategoryName) CategoryName.GetVerbosity()
#define UE_SET_LOG_VERBOSITY(CategoryName, Verbosity) CategoryName.SetVerbosity(ELogVerbosity::Verbosity)

// An export macro written before DECLARE_LOG_CATEGORY_EXTERN applies to the variable, as in the engine.
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	extern FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> CategoryName
// Takes the type from the earlier extern declaration, which must therefore be visible here; the
// variable's name also becomes the category's name.
#define DEFINE_LOG_CATEGORY(CategoryName) decltype(CategoryName) CategoryName(TEXT(#CategoryName))
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> CategoryName(TEXT(#CategoryName))
// The inline member is already a definition, so DEFINE_LOG_CATEGORY_CLASS expands to nothing.
// Braces are needed because an in-class initializer can't use parentheses.
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity) \
	static inline FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity> CategoryName{TEXT(#CategoryName)}
#define DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName)

CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogHAL, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogInit, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogExit, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogConfig, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogConsoleManager, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogConsoleResponse, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogPlatformFile, Log, All);
CORE_API DECLARE_LOG_CATEGORY_EXTERN(LogStreaming, Log, All);
