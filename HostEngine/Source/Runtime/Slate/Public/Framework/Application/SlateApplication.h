#pragma once

#include "CoreMinimal.h"
#include "GenericPlatform/ICursor.h"
#include "Input/Events.h"

class IInputProcessor;
class ISlateViewport;

/**
 * The application: its clock, whether it has the operating system's focus, and the way every input event takes:
 * first the input pre-processors in their order (one that handles the event ends it), then the game viewport.
 *
 * The clock is driven by the engine loop, never by the wall clock: it starts at a base (settable, as a platform
 * clock that counts from boot would) and moves on by each tick's delta.
 */
/** Draws the application's windows. Headless, nothing is drawn; texture reloads are counted. */
class FSlateRenderer
{
public:
	void ReloadTextureResources() { ++NumTextureReloads; }
	int32 GetNumTextureReloads() const { return NumTextureReloads; }

private:
	int32 NumTextureReloads = 0;
};

class SLATE_API FSlateApplication
{
public:
	FSlateRenderer* GetRenderer() { return &Renderer; }

	/** Makes the application; the engine loop does this before the engine starts. */
	static void Create();
	/** Unregisters everything and destroys the application. */
	static void Shutdown();
	static bool IsInitialized();
	/** The application; only between Create and Shutdown. */
	static FSlateApplication& Get();

	// Clock

	/** Seconds on the application's clock as of its last tick. */
	double GetCurrentTime() const { return CurrentTime; }
	/** When the last key, mouse or touch event arrived, on the application's clock. */
	double GetLastUserInteractionTime() const { return LastUserInteractionTime; }
	float GetDeltaTime() const { return DeltaTime; }
	/** Puts the clock at Seconds plus the time ticked so far (a platform clock counts from an arbitrary start). */
	void SetClockBase(double Seconds);
	double GetClockBase() const { return ClockBase; }

	/** Moves the clock on by DeltaSeconds, then ticks the input pre-processors. */
	void Tick(float DeltaSeconds);

	// Focus

	/** Whether the application has the operating system's focus. */
	bool IsActive() const { return bAppIsActive; }
	/** The operating system gave the application the focus or took it away. */
	void ProcessApplicationActivationEvent(bool InAppActivated) { bAppIsActive = InAppActivated; }

	// Input pre-processors

	/**
	 * Adds a processor to the chain at Index (INDEX_NONE or past the end: last). False when it is null or
	 * registered already.
	 */
	bool RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index = INDEX_NONE);
	void UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor);
	/** The processors in the order they see the events. */
	const TArray<TSharedPtr<IInputProcessor>>& GetInputPreProcessors() const { return InputPreProcessors; }

	// The viewport that receives what the processors let through

	void SetGameViewport(TSharedPtr<ISlateViewport> InViewport) { GameViewport = InViewport; }
	TSharedPtr<ISlateViewport> GetGameViewport() const { return GameViewport.Pin(); }

	// Cursor

	FVector2D GetCursorPos() const;
	void SetCursorPos(const FVector2D& MouseCoordinate);
	TSharedRef<ICursor> GetPlatformCursor() const { return PlatformCursor; }

	// Input events: each answers whether something handled it.

	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
	bool ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent);
	/** Also puts the cursor at the event's position. */
	bool ProcessMouseMoveEvent(const FPointerEvent& MouseEvent, bool bIsSynthetic = false);
	bool ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent);
	bool ProcessMouseWheelOrGestureEvent(const FPointerEvent& InWheelEvent, const FPointerEvent* InGestureEvent);
	/** Touches reach the pre-processors as the mouse events they stand for: down, move and up. */
	bool ProcessTouchStartedEvent(const FPointerEvent& InTouchEvent);
	bool ProcessTouchMovedEvent(const FPointerEvent& InTouchEvent);
	bool ProcessTouchEndedEvent(const FPointerEvent& InTouchEvent);
	bool ProcessMotionDetectedEvent(const FMotionEvent& InMotionEvent);

private:
	FSlateApplication();

	/** Runs Handler over a snapshot of the chain, skipping processors unregistered meanwhile; true when one handled it. */
	template <typename FHandler>
	bool PreProcess(FHandler&& Handler);
	void NoteUserInteraction() { LastUserInteractionTime = CurrentTime; }

	TArray<TSharedPtr<IInputProcessor>> InputPreProcessors;
	TWeakPtr<ISlateViewport> GameViewport;
	TSharedRef<ICursor> PlatformCursor;
	double ClockBase = 0.0;
	double TickedTime = 0.0;
	double CurrentTime = 0.0;
	FSlateRenderer Renderer;
	double LastUserInteractionTime = 0.0;
	float DeltaTime = 0.f;
	bool bAppIsActive = true;
};
