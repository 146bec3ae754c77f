/*
 * Holds a category's current threshold and tests log lines against it. The threshold is atomic, so
 * threads can test it while another changes it. The template carries the default and compile-time
 * limits in its type and hands both to the base.
 */
#pragma once

#include "CoreTypes.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

#include <atomic>

/** A log category: its name and the verbosity it lets through at run time. */
struct CORE_API FLogCategoryBase
{
	FLogCategoryBase(const TCHAR* CategoryName, ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity);

	bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const
	{
		/* Lower numbers matter more, and the mask drops flag bits such as BreakOnLog. With the
		   threshold at Log (5), Warning (3) passes and Verbose (6) is suppressed. */
		return (VerbosityLevel & ELogVerbosity::VerbosityMask) > Verbosity.load(std::memory_order_relaxed);
	}
	const FName& GetCategoryName() const { return CategoryName; }
	ELogVerbosity::Type GetVerbosity() const { return Verbosity.load(std::memory_order_relaxed); }
	ELogVerbosity::Type GetCompileTimeVerbosity() const { return CompileTimeVerbosity; }
	/** Clamped to the compile-time verbosity; Fatal can't be switched off. */
	void SetVerbosity(ELogVerbosity::Type NewVerbosity);
	void ResetToDefault() { SetVerbosity(DefaultVerbosity); }

private:
	std::atomic<ELogVerbosity::Type> Verbosity;
	ELogVerbosity::Type DefaultVerbosity;
	ELogVerbosity::Type CompileTimeVerbosity;
	FName CategoryName;
};

template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
struct FLogCategory : public FLogCategoryBase
{
	/* Hides the base member with a constant, which the log macros need in if constexpr. */
	static constexpr ELogVerbosity::Type CompileTimeVerbosity = InCompileTimeVerbosity;

	explicit FLogCategory(const TCHAR* InCategoryName)
		: FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
	{
	}
};
