#pragma once

#include "CoreMinimal.h"

/**
 * The request log file, bounded: LogQuorvaneHttpPetition.txt in the settings' folder grows to the settings' size, then
 * moves aside as LogQuorvaneHttpPetition.1.txt (replacing the one before) and a new file begins. Writing it never
 * decides a request's outcome: a log that cannot be written is reported once and the requests go on without it.
 */
namespace QuorvaneRequestLogFile
{
	extern const TCHAR* const FileName;
	extern const TCHAR* const PreviousFileName;

	/** The largest file the settings allow, in bytes. */
	int64 GetMaxBytes();

	/** Appends one entry, each line followed by the line terminator; false when it could not be written. */
	bool AppendEntry(const TArray<FString>& Lines, const FString& Directory);
}
