/*
 * Gives log sinks a common base: the Log overloads fill in a default verbosity or category where
 * the caller gave none and end in the three-argument Serialize, the one method a device has to
 * implement.
 */
#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

/** Something log lines can be written to. */
class CORE_API FOutputDevice
{
public:
	FOutputDevice() = default;
	FOutputDevice(const FOutputDevice&) = default;
	FOutputDevice& operator=(const FOutputDevice&) = default;
	virtual ~FOutputDevice() = default;

	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) = 0;
	/* Devices with no use for Time inherit this, which drops it. A subclass that overrides just
	   one Serialize overload hides the other by name when called through the subclass type. */
	virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category, double Time)
	{
		Serialize(V, Verbosity, Category);
	}
	virtual void Flush() {}
	virtual void TearDown() {}
	/* Both thread queries answer false by default, so a device has to opt in by overriding them. */
	virtual bool CanBeUsedOnAnyThread() const { return false; }
	virtual bool CanBeUsedOnMultipleThreads() const { return false; }

	/* A null S becomes an empty string, so Serialize gets a valid pointer from here. */
	void Log(const TCHAR* S) { Serialize(S ? S : TEXT(""), ELogVerbosity::Log, NAME_None); }
	void Log(const FString& S) { Serialize(*S, ELogVerbosity::Log, NAME_None); }
	void Log(ELogVerbosity::Type Verbosity, const TCHAR* S) { Serialize(S ? S : TEXT(""), Verbosity, NAME_None); }
	void Log(ELogVerbosity::Type Verbosity, const FString& S) { Serialize(*S, Verbosity, NAME_None); }
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* S) { Serialize(S ? S : TEXT(""), Verbosity, Category); }
	void Log(const FName& Category, ELogVerbosity::Type Verbosity, const FString& S) { Serialize(*S, Verbosity, Category); }
	/* The attribute's indices count the implicit this as argument 1, which makes Fmt number 2. */
	void Logf(const TCHAR* Fmt, ...) __attribute__((format(printf, 2, 3)));
	void Logf(ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...) __attribute__((format(printf, 3, 4)));
	void CategorizedLogf(const FName& Category, ELogVerbosity::Type Verbosity, const TCHAR* Fmt, ...) __attribute__((format(printf, 4, 5)));
};

/** Discards everything. */
class CORE_API FOutputDeviceNull : public FOutputDevice
{
public:
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override {}
};
