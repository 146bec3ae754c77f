/*
 * Keeps a mutex-guarded list of delayed callbacks on a clock that moves only by the DeltaTime
 * given to Tick. AddTicker stores an element with its fire time and returns a handle to it. Tick
 * takes the due elements out of the list, runs them and puts back those that return true.
 */
#include "Containers/Ticker.h"

#include <atomic>

struct FTSTicker::FElement
{
	double FireTime = 0.0;
	float DelayTime = 0.f;
	FTickerDelegate Delegate;
	// Atomic because RemoveTicker sets it without taking the mutex.
	std::atomic<bool> bRemoved{false};
};

FTSTicker& FTSTicker::GetCoreTicker()
{
	static FTSTicker Ticker;
	return Ticker;
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const FTickerDelegate& InDelegate, float InDelay)
{
	const TSharedPtr<FElement> Element = MakeShared<FElement>();
	// A negative delay becomes 0, which makes the element due at the next Tick.
	Element->DelayTime = InDelay > 0.f ? InDelay : 0.f;
	Element->Delegate = InDelegate;
	std::lock_guard<std::mutex> Lock(Mutex);
	Element->FireTime = CurrentTime + Element->DelayTime;
	Elements.push_back(Element);
	return FDelegateHandle(Element);
}

FTSTicker::FDelegateHandle FTSTicker::AddTicker(const TCHAR* InName, float InDelay, TFunction<bool(float)> Function)
{
	return AddTicker(FTickerDelegate::CreateLambda(MoveTemp(Function)), InDelay);
}

void FTSTicker::RemoveTicker(FDelegateHandle Handle)
{
	// Marked rather than erased: the ticker may be running, and its owner ticks it out of the list.
	if (const TSharedPtr<FElement> Element = Handle.Pin())
	{
		Element->bRemoved = true;
	}
}

void FTSTicker::Tick(float DeltaTime)
{
	std::vector<TSharedPtr<FElement>> Due;
	double Now = 0.0;
	{
		std::lock_guard<std::mutex> Lock(Mutex);
		CurrentTime += DeltaTime;
		Now = CurrentTime;
		std::vector<TSharedPtr<FElement>> Waiting;
		for (TSharedPtr<FElement>& Element : Elements)
		{
			if (Element->bRemoved)
			{
				continue;
			}
			(Element->FireTime <= Now ? Due : Waiting).push_back(MoveTemp(Element));
		}
		Elements.swap(Waiting);
	}
	// Run unlocked: a ticker may add or remove tickers. Those it adds wait for a later tick.
	for (const TSharedPtr<FElement>& Element : Due)
	{
		if (Element->bRemoved || !Element->Delegate.IsBound())
		{
			continue;
		}
		// Checked again after the call, since a ticker may remove itself while it runs.
		if (Element->Delegate.Execute(DeltaTime) && !Element->bRemoved)
		{
			std::lock_guard<std::mutex> Lock(Mutex);
			// Counted from this tick, so missed intervals are not made up: a delay of 1 that ran
			// at 1.3 is due again at 2.3.
			Element->FireTime = Now + Element->DelayTime;
			Elements.push_back(Element);
		}
	}
}

int32 FTSTicker::Num() const
{
	std::lock_guard<std::mutex> Lock(Mutex);
	int32 Count = 0;
	for (const TSharedPtr<FElement>& Element : Elements)
	{
		Count += Element->bRemoved ? 0 : 1;
	}
	return Count;
}

void FTSTicker::Reset()
{
	std::lock_guard<std::mutex> Lock(Mutex);
	Elements.clear();
}
