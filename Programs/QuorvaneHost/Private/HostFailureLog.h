#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"

#include <mutex>

/**
 * The failures the SDK's request layer reports while the session runs: its error lines, and the HTTP layer's
 * warnings that say why a request got no reply. A stage takes a mark before it starts requests and asks afterwards
 * what failed since, so that a request the stage does not see itself (one of a cascade) still fails the stage.
 * Registered with the global log for its lifetime.
 */
class FHostFailureLog : public FOutputDevice
{
public:
	FHostFailureLog();
	~FHostFailureLog() override;
	FHostFailureLog(const FHostFailureLog&) = delete;
	FHostFailureLog& operator=(const FHostFailureLog&) = delete;

	/** Where the failures recorded from now on begin. */
	int32 Mark() const;
	/** Failures the request layer reported since Mark, as one escaped line each. */
	TArray<FString> FailuresSince(int32 Mark) const;
	/** The HTTP layer's reason why the last request to URL got no reply, since Mark; empty when it gave none. */
	FString TransportErrorSince(int32 Mark, const FString& URL) const;

	/** The first few failures since Mark, joined on one line; empty when nothing failed. */
	FString DescribeSince(int32 Mark) const;

	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override;
	bool CanBeUsedOnAnyThread() const override { return true; }
	bool CanBeUsedOnMultipleThreads() const override { return true; }

private:
	struct FEntry
	{
		bool bFailure = false;
		FString Text;
	};

	mutable std::mutex Mutex;
	TArray<FEntry> Entries;
};
