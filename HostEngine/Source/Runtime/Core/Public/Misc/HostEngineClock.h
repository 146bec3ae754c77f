#pragma once

#include "CoreTypes.h"
#include "Misc/DateTime.h"
#include "Misc/Optional.h"

namespace HostEngine
{
	/**
	 * Pins FDateTime::UtcNow() (and Now(), which then equals it) to a fixed instant, or lets the real clock through again
	 * when unset. For tests that print dates.
	 */
	CORE_API void SetDateTimeNowOverride(const TOptional<FDateTime>& UtcNow);

	/** Pins the clock for a scope and restores the previous setting. */
	class FScopedDateTimeNow
	{
	public:
		CORE_API explicit FScopedDateTimeNow(const FDateTime& UtcNow);
		CORE_API ~FScopedDateTimeNow();
		FScopedDateTimeNow(const FScopedDateTimeNow&) = delete;
		FScopedDateTimeNow& operator=(const FScopedDateTimeNow&) = delete;

	private:
		TOptional<FDateTime> Previous;
	};
}
