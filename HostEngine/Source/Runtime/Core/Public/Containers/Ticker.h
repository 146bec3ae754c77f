#pragma once

#include "CoreTypes.h"
#include "Delegates/Delegate.h"
#include "Delegates/DelegateCombinations.h"
#include "Templates/Function.h"
#include "Templates/SharedPointer.h"
#include "Templates/UnrealTemplate.h"

#include <mutex>
#include <vector>

/** Called with the time since the last tick; returning false removes the ticker. */
DECLARE_DELEGATE_RetVal_OneParam(bool, FTickerDelegate, float);

/**
 * Delegates run by the engine loop's tick, after their delay, for work that must wait for a later frame (for
 * example what a destructor may not do itself). A ticker added during a tick runs on a later tick; one that
 * returns true runs again after its delay. Tickers may be added and removed from any thread; they run on the
 * thread that ticks.
 */
class CORE_API FTSTicker
{
public:
	struct FElement;
	using FDelegateHandle = TWeakPtr<FElement>;

	/** The ticker the engine loop ticks every frame. */
	static FTSTicker& GetCoreTicker();

	FDelegateHandle AddTicker(const FTickerDelegate& InDelegate, float InDelay = 0.0f);
	FDelegateHandle AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function);
	/** Safe with a handle whose ticker already ended, and from inside the ticker itself. */
	static void RemoveTicker(FDelegateHandle Handle);

	void Tick(float DeltaTime);
	/** Tickers waiting to run. */
	int32 Num() const;
	/** Drops every ticker without running it. */
	void Reset();

private:
	mutable std::mutex Mutex;
	std::vector<TSharedPtr<FElement>> Elements;
	double CurrentTime = 0.0;
};
