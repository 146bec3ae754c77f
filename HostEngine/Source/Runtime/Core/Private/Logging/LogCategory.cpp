/*
 * Keeps a log category's runtime verbosity between Fatal and its compile-time limit.
 */
#include "Logging/LogCategory.h"

FLogCategoryBase::FLogCategoryBase(const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity)
	: Verbosity(ELogVerbosity::Log)
	, DefaultVerbosity(InDefaultVerbosity)
	, CompileTimeVerbosity(InCompileTimeVerbosity)
	, CategoryName(InCategoryName)
{
	ResetToDefault();
}

void FLogCategoryBase::SetVerbosity(ELogVerbosity::Type NewVerbosity)
{
	int32 Value = NewVerbosity & ELogVerbosity::VerbosityMask;
	if (Value > CompileTimeVerbosity)
	{
		Value = CompileTimeVerbosity;
	}
	// The floor is applied after the ceiling, so asking for NoLogging still leaves Fatal enabled,
	// whatever the compile-time limit is.
	if (Value < ELogVerbosity::Fatal)
	{
		Value = ELogVerbosity::Fatal;
	}
	Verbosity.store(ELogVerbosity::Type(Value), std::memory_order_relaxed);
}
