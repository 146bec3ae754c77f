#pragma once

#include "CoreTypes.h"

class FString;

namespace ELogVerbosity
{
	enum Type : uint8
	{
		NoLogging = 0,
		Fatal,
		Error,
		Warning,
		Display,
		Log,
		Verbose,
		VeryVerbose,
		All = VeryVerbose,
		NumVerbosity,
		VerbosityMask = 0xf,
		SetColor = 0x40,
		BreakOnLog = 0x80,
	};
}

/** "Fatal", "Error", "Warning", "Display", "Log", "Verbose", "VeryVerbose" or "NoLogging". */
CORE_API const TCHAR* ToString(ELogVerbosity::Type Verbosity);

/** Reads a verbosity name, ignoring case ("All" is VeryVerbose); anything else gives Log. */
CORE_API ELogVerbosity::Type ParseLogVerbosityFromString(const FString& VerbosityString);
