#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"

#include <set>
#include <utility>

/** One of the three ways a timer calls back: a delegate, a dynamic delegate or a plain function. */
struct FTimerUnifiedDelegate
{
	FTimerDelegate FuncDelegate;
	FTimerDynamicDelegate FuncDynDelegate;
	TFunction<void()> FuncCallback;

	FTimerUnifiedDelegate() = default;
	FTimerUnifiedDelegate(const FTimerDelegate& D) : FuncDelegate(D) {}
	FTimerUnifiedDelegate(const FTimerDynamicDelegate& D) : FuncDynDelegate(D) {}
	FTimerUnifiedDelegate(TFunction<void()>&& Callback) : FuncCallback(MoveTemp(Callback)) {}

	void Execute();
	bool IsBound() const { return FuncDelegate.IsBound() || FuncDynDelegate.IsBound() || FuncCallback.IsSet(); }
	bool IsBoundToObject(const void* Object) const;
	void Unbind();
};

/**
 * The timers of one world, on its game clock. Deadlines are exact (a looping timer's next deadline is the
 * previous one plus its rate, whatever the tick sizes), and a tick fires every deadline it passed in
 * deadline order, a looping timer once per elapsed period. A timer set or unpaused during a tick counts its
 * delay from the end of that tick. Timers bound to an object are dropped once the object is gone.
 */
class ENGINE_API FTimerManager
{
public:
	FTimerManager() = default;
	FTimerManager(const FTimerManager&) = delete;
	FTimerManager& operator=(const FTimerManager&) = delete;
	~FTimerManager();

	/** Advances the clock and fires every timer whose deadline was reached. */
	void Tick(float DeltaTime);

	/** A rate of 0 or less clears the timer; a negative first delay means the rate. */
	template <typename UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)(), float InRate, bool InbLoop = false, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(FTimerDelegate::CreateUObject(InObj, InTimerMethod)), InRate, InbLoop, InFirstDelay);
	}
	template <typename UserClass>
	void SetTimer(FTimerHandle& InOutHandle, UserClass* InObj, void (UserClass::*InTimerMethod)() const, float InRate, bool InbLoop = false, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(FTimerDelegate::CreateUObject(InObj, InTimerMethod)), InRate, InbLoop, InFirstDelay);
	}
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDelegate& InDelegate, float InRate, bool InbLoop, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(InDelegate), InRate, InbLoop, InFirstDelay);
	}
	void SetTimer(FTimerHandle& InOutHandle, const FTimerDynamicDelegate& InDynDelegate, float InRate, bool InbLoop, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(InDynDelegate), InRate, InbLoop, InFirstDelay);
	}
	/** A timer that calls nothing, to measure time. */
	void SetTimer(FTimerHandle& InOutHandle, float InRate, bool InbLoop, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(), InRate, InbLoop, InFirstDelay);
	}
	void SetTimer(FTimerHandle& InOutHandle, TFunction<void()>&& Callback, float InRate, bool InbLoop, float InFirstDelay = -1.f)
	{
		InternalSetTimer(InOutHandle, FTimerUnifiedDelegate(MoveTemp(Callback)), InRate, InbLoop, InFirstDelay);
	}

	/** Fires once, on the next tick whatever its length. */
	template <typename UserClass>
	FTimerHandle SetTimerForNextTick(UserClass* InObj, void (UserClass::*InTimerMethod)())
	{
		return InternalSetTimerForNextTick(FTimerUnifiedDelegate(FTimerDelegate::CreateUObject(InObj, InTimerMethod)));
	}
	FTimerHandle SetTimerForNextTick(const FTimerDelegate& InDelegate) { return InternalSetTimerForNextTick(FTimerUnifiedDelegate(InDelegate)); }
	FTimerHandle SetTimerForNextTick(const FTimerDynamicDelegate& InDynDelegate) { return InternalSetTimerForNextTick(FTimerUnifiedDelegate(InDynDelegate)); }
	FTimerHandle SetTimerForNextTick(TFunction<void()>&& Callback) { return InternalSetTimerForNextTick(FTimerUnifiedDelegate(MoveTemp(Callback))); }

	/** Also allowed inside the timer's own callback; the handle is invalidated. */
	void ClearTimer(FTimerHandle& InHandle);
	void ClearAllTimersForObject(const void* Object);
	void PauseTimer(FTimerHandle InHandle);
	void UnPauseTimer(FTimerHandle InHandle);

	/** -1 without such a timer. */
	float GetTimerRate(FTimerHandle InHandle) const;
	/** Exists and is not paused. */
	bool IsTimerActive(FTimerHandle InHandle) const;
	bool IsTimerPaused(FTimerHandle InHandle) const;
	/** Set during a tick and waiting for the tick to end. */
	bool IsTimerPending(FTimerHandle InHandle) const;
	bool TimerExists(FTimerHandle InHandle) const;
	/** -1 without such a timer. */
	float GetTimerElapsed(FTimerHandle InHandle) const;
	/** -1 without such a timer; 0 while it runs. */
	float GetTimerRemaining(FTimerHandle InHandle) const;

	/** Seconds of game time this manager has ticked. */
	double GetTime() const { return InternalTime; }
	bool IsTicking() const { return bTicking; }
	int32 GetNumTimers() const;
	/** Drops every timer, e.g. when the world goes away. */
	void ClearAllTimers();

private:
	enum class ETimerStatus : uint8
	{
		Pending,
		Active,
		Paused,
		Executing,
		ActivePendingRemoval
	};

	struct FTimerData
	{
		FTimerUnifiedDelegate TimerDelegate;
		float Rate = 0.f;
		/** Absolute while active or executing; the time left while pending or paused. */
		double ExpireTime = 0.0;
		bool bLoop = false;
		/** Made with a callback: the timer dies with its bound object. */
		bool bRequiresDelegate = false;
		ETimerStatus Status = ETimerStatus::Active;
	};

	void InternalSetTimer(FTimerHandle& InOutHandle, FTimerUnifiedDelegate&& InDelegate, float InRate, bool InbLoop, float InFirstDelay);
	FTimerHandle InternalSetTimerForNextTick(FTimerUnifiedDelegate&& InDelegate);
	void AddTimer(FTimerHandle& OutHandle, FTimerData&& Data, double Delay);
	/** Null for unknown timers and for those being removed or whose object is gone. */
	const FTimerData* FindTimer(FTimerHandle InHandle) const;
	FTimerData* FindTimer(FTimerHandle InHandle);
	/** Defers the removal of the running timer to the end of its callback. */
	void RemoveTimer(uint64 Id);
	void EraseTimer(uint64 Id);
	void Schedule(uint64 Id, FTimerData& Data);
	void Unschedule(uint64 Id, const FTimerData& Data);

	TMap<uint64, FTimerData> Timers;
	/** Active timers by (deadline, handle): handles grow with creation, so equal deadlines fire in the order set. */
	std::set<std::pair<double, uint64>> ActiveQueue;
	TArray<uint64> PendingTimers;
	double InternalTime = 0.0;
	uint64 CurrentlyExecuting = 0;
	bool bTicking = false;
};
