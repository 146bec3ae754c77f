/*
 * Converts verbosity levels to their names and back, with ToString as the one table of names that
 * the parser searches.
 */
#include "Logging/LogVerbosity.h"

#include "Containers/UnrealString.h"

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	// Flag bits are ignored, so a level combined with flags still gets its name.
	switch (Verbosity & ELogVerbosity::VerbosityMask)
	{
	case ELogVerbosity::NoLogging: return TEXT("NoLogging");
	case ELogVerbosity::Fatal: return TEXT("Fatal");
	case ELogVerbosity::Error: return TEXT("Error");
	case ELogVerbosity::Warning: return TEXT("Warning");
	case ELogVerbosity::Display: return TEXT("Display");
	case ELogVerbosity::Log: return TEXT("Log");
	case ELogVerbosity::Verbose: return TEXT("Verbose");
	case ELogVerbosity::VeryVerbose: return TEXT("VeryVerbose");
	default: return TEXT("UnknownVerbosity");
	}
}

ELogVerbosity::Type ParseLogVerbosityFromString(const FString& VerbosityString)
{
	const FString Trimmed = VerbosityString.TrimStartAndEnd();
	// Tested separately because ToString never returns this name.
	if (Trimmed == TEXT("All"))
	{
		return ELogVerbosity::All;
	}
	for (int32 Value = ELogVerbosity::NoLogging; Value <= ELogVerbosity::VeryVerbose; ++Value)
	{
		if (Trimmed == ToString(ELogVerbosity::Type(Value)))
		{
			return ELogVerbosity::Type(Value);
		}
	}
	// Unrecognised or empty text falls back to Log instead of reporting an error.
	return ELogVerbosity::Log;
}
