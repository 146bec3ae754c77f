#pragma once

#include "CoreMinimal.h"

class AActor;
class UActorComponent;
class UWorld;

enum ELevelTick
{
	LEVELTICK_TimeOnly = 0,
	LEVELTICK_ViewportsOnly = 1,
	LEVELTICK_All = 2,
	LEVELTICK_PauseTick = 3
};

/** How a travel URL relates to the current one. */
enum ETravelType
{
	TRAVEL_Absolute,
	TRAVEL_Partial,
	TRAVEL_Relative,
	TRAVEL_MAX
};

/** What happened to a key in one input event. */
enum EInputEvent : int
{
	IE_Pressed = 0,
	IE_Released = 1,
	IE_Repeat = 2,
	IE_DoubleClick = 3,
	IE_Axis = 4,
	IE_MAX = 5,
};

/** Whether the mouse is kept inside the viewport. */
enum class EMouseLockMode : uint8
{
	DoNotLock,
	LockOnCapture,
	LockAlways,
	LockInFullscreen,
};

/** When the viewport captures the mouse. */
enum class EMouseCaptureMode : uint8
{
	NoCapture,
	CapturePermanently,
	CapturePermanently_IncludingInitialMouseDown,
	CaptureDuringMouseDown,
	CaptureDuringRightMouseDown,
};

/**
 * When and how often something ticks. It ticks once it is registered (at BeginPlay), while enabled; before that,
 * an explicit SetTickFunctionEnable decides the state it starts in, otherwise bStartWithTickEnabled does. With a
 * TickInterval it ticks at most once per interval, with the time since its last tick.
 */
struct ENGINE_API FTickFunction
{
	FTickFunction() : bCanEverTick(false), bStartWithTickEnabled(true), bTickEvenWhenPaused(false) {}
	virtual ~FTickFunction() = default;

	/** Set in constructors: a function that can never tick is never registered. */
	uint8 bCanEverTick : 1;
	uint8 bStartWithTickEnabled : 1;
	uint8 bTickEvenWhenPaused : 1;
	/** Seconds between ticks; 0 or less ticks every frame. */
	float TickInterval = 0.f;

	void SetTickFunctionEnable(bool bInEnabled);
	bool IsTickFunctionEnabled() const;
	bool IsTickFunctionRegistered() const { return bRegistered; }
	/** Changes the interval; the next tick comes one new interval after the last one. */
	void UpdateTickIntervalAndCoolDown(float NewTickInterval);

	/** Starts ticking (the owner began play), in the state set so far. */
	void RegisterTickFunction();
	void UnRegisterTickFunction();
	/**
	 * Counts a frame of DeltaSeconds; true when the function is due, with OutDeltaSeconds the time since its
	 * last tick.
	 */
	bool ConsumeFrame(float DeltaSeconds, float& OutDeltaSeconds);

private:
	bool bRegistered = false;
	bool bEnabled = true;
	bool bEnableExplicitlySet = false;
	double TimeSinceLastTick = 0.0;
};

struct ENGINE_API FActorTickFunction : public FTickFunction
{
	AActor* Target = nullptr;
};

struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
	UActorComponent* Target = nullptr;
};
