/*
 * Holds the one application object, its clock and its cursor, and routes input events. An event
 * goes first to the registered pre-processors in list order, and reaches the game viewport only if
 * none of them handled it; synthetic mouse moves skip the pre-processors. Each Process function
 * returns whether the event was handled. Create must run before Get, and Shutdown destroys the
 * object, after which references from Get dangle.
 */
#include "Framework/Application/SlateApplication.h"

#include "Framework/Application/IInputProcessor.h"
#include "Rendering/RenderingCommon.h"

namespace
{
	/** A cursor that is where the last mouse event put it. */
	class FHeadlessCursor final : public ICursor
	{
	public:
		virtual FVector2D GetPosition() const override { return Position; }
		virtual void SetPosition(const int32 X, const int32 Y) override { Position = FVector2D(X, Y); }
		virtual void Show(bool bShow) override { bShown = bShow; }

		// Keeps fractions that the integer SetPosition can't carry. ProcessMouseMoveEvent compares
		// this position with the next event's, so a stored 10 for an event at 10.5 would make a
		// resting mouse look as if it had moved.
		void SetExactPosition(const FVector2D& InPosition) { Position = InPosition; }

	private:
		FVector2D Position = FVector2D::ZeroVector;
		bool bShown = true;
	};

	// A function-local static, built on first use, so it doesn't depend on the initialisation
	// order of other globals.
	TUniquePtr<FSlateApplication>& Application()
	{
		static TUniquePtr<FSlateApplication> Instance;
		return Instance;
	}
}

// SetCursorPos casts the cursor back to FHeadlessCursor, so PlatformCursor has to keep holding
// that type.
FSlateApplication::FSlateApplication() : PlatformCursor(MakeShared<FHeadlessCursor>())
{
}

// A second call keeps the existing object and its state; only after Shutdown does it build a new
// one.
void FSlateApplication::Create()
{
	if (!Application())
	{
		Application().Reset(new FSlateApplication());
	}
}

void FSlateApplication::Shutdown()
{
	Application().Reset();
}

bool FSlateApplication::IsInitialized()
{
	return Application().IsValid();
}

FSlateApplication& FSlateApplication::Get()
{
	check(Application().IsValid());
	return *Application();
}

// Moves the base but keeps the time ticked so far: with TickedTime at 2, a base of 100 makes
// CurrentTime 102 at once, without waiting for the next Tick.
void FSlateApplication::SetClockBase(double Seconds)
{
	ClockBase = Seconds;
	CurrentTime = ClockBase + TickedTime;
}

void FSlateApplication::Tick(float DeltaSeconds)
{
	// The clock is advanced before the pre-processors run, so they already see this frame's time.
	DeltaTime = DeltaSeconds;
	TickedTime += DeltaSeconds;
	CurrentTime = ClockBase + TickedTime;
	// Iterates over a copy, because a processor may register or unregister others in its Tick. The
	// Contains test skips one removed earlier in this pass, and one added now first ticks next
	// time. The copy also keeps a processor alive while it runs.
	const TArray<TSharedPtr<IInputProcessor>> Snapshot = InputPreProcessors;
	for (const TSharedPtr<IInputProcessor>& Processor : Snapshot)
	{
		if (Processor && InputPreProcessors.Contains(Processor))
		{
			Processor->Tick(DeltaSeconds, *this, PlatformCursor);
		}
	}
}

// Returns false for null or for a processor already in the list, so each one sees an event at most
// once.
bool FSlateApplication::RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, const int32 Index)
{
	if (!InputProcessor || InputPreProcessors.Contains(InputProcessor))
	{
		return false;
	}
	// An index outside the list appends. With three processors, 1 inserts before the second, while
	// 3 or INDEX_NONE puts the new one last.
	if (Index == INDEX_NONE || Index < 0 || Index >= InputPreProcessors.Num())
	{
		InputPreProcessors.Add(InputProcessor);
	}
	else
	{
		InputPreProcessors.Insert(InputProcessor, Index);
	}
	return true;
}

void FSlateApplication::UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor)
{
	InputPreProcessors.Remove(InputProcessor);
}

FVector2D FSlateApplication::GetCursorPos() const
{
	return PlatformCursor->GetPosition();
}

void FSlateApplication::SetCursorPos(const FVector2D& MouseCoordinate)
{
	static_cast<FHeadlessCursor&>(*PlatformCursor).SetExactPosition(MouseCoordinate);
}

// Offers an event to the processors in list order and stops at the first whose handler returns
// true; the later ones never see it.
template <typename FHandler>
bool FSlateApplication::PreProcess(FHandler&& Handler)
{
	// A processor may unregister itself or others while it handles an event.
	const TArray<TSharedPtr<IInputProcessor>> Snapshot = InputPreProcessors;
	for (const TSharedPtr<IInputProcessor>& Processor : Snapshot)
	{
		// Looks in the live list, not the copy, so a processor unregistered by an earlier handler
		// isn't called any more.
		if (Processor && InputPreProcessors.Contains(Processor) && Handler(*Processor))
		{
			return true;
		}
	}
	return false;
}

bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	// Comes before the pre-processors, so a key press they consume still counts as interaction.
	NoteUserInteraction();
	if (PreProcess([&](IInputProcessor& P) { return P.HandleKeyDownEvent(*this, InKeyEvent); }))
	{
		return true;
	}
	// Asked for only after the pre-processors ran, so a viewport they changed is respected. The
	// local pointer keeps it alive during the call; without a viewport the event is unhandled.
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	return Viewport && Viewport->OnKeyDown(InKeyEvent).IsEventHandled();
}

bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	NoteUserInteraction();
	if (PreProcess([&](IInputProcessor& P) { return P.HandleKeyUpEvent(*this, InKeyEvent); }))
	{
		return true;
	}
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	return Viewport && Viewport->OnKeyUp(InKeyEvent).IsEventHandled();
}

// Unlike key and button events, analog values don't call NoteUserInteraction.
bool FSlateApplication::ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent)
{
	if (PreProcess([&](IInputProcessor& P) { return P.HandleAnalogInputEvent(*this, InAnalogInputEvent); }))
	{
		return true;
	}
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	return Viewport && Viewport->OnAnalogValueChanged(InAnalogInputEvent).IsEventHandled();
}

bool FSlateApplication::ProcessMouseMoveEvent(const FPointerEvent& MouseEvent, bool bIsSynthetic)
{
	// A synthetic move goes straight to the viewport: it moves no cursor and notes no interaction.
	if (!bIsSynthetic)
	{
		// Must be compared before SetCursorPos, after which both positions are equal. With the
		// cursor at (100, 50), an event at (100, 50) isn't interaction, but one at (101, 50) is.
		if (MouseEvent.GetScreenSpacePosition() != GetCursorPos())
		{
			NoteUserInteraction();
		}
		// Set before the handlers run, so GetCursorPos gives them the new position, and it stays
		// updated even if one consumes the event.
		SetCursorPos(MouseEvent.GetScreenSpacePosition());
		if (PreProcess([&](IInputProcessor& P) { return P.HandleMouseMoveEvent(*this, MouseEvent); }))
		{
			return true;
		}
	}
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	return Viewport && Viewport->OnMouseMove(MouseEvent).IsEventHandled();
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const FPointerEvent& MouseEvent)
{
	NoteUserInteraction();
	if (PreProcess([&](IInputProcessor& P) { return P.HandleMouseButtonDownEvent(*this, MouseEvent); }))
	{
		return true;
	}
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	if (!Viewport)
	{
		return false;
	}
	// Touches split off only here; the pre-processors above got them as button events.
	return (MouseEvent.IsTouchEvent() ? Viewport->OnTouchStarted(MouseEvent) : Viewport->OnMouseButtonDown(MouseEvent)).IsEventHandled();
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FPointerEvent& MouseEvent)
{
	NoteUserInteraction();
	if (PreProcess([&](IInputProcessor& P) { return P.HandleMouseButtonUpEvent(*this, MouseEvent); }))
	{
		return true;
	}
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	if (!Viewport)
	{
		return false;
	}
	return (MouseEvent.IsTouchEvent() ? Viewport->OnTouchEnded(MouseEvent) : Viewport->OnMouseButtonUp(MouseEvent)).IsEventHandled();
}

bool FSlateApplication::ProcessMouseButtonDoubleClickEvent(const FPointerEvent& MouseEvent)
{
	NoteUserInteraction();
	if (PreProcess([&](IInputProcessor& P) { return P.HandleMouseButtonDoubleClickEvent(*this, MouseEvent); }))
	{
		return true;
	}
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	return Viewport && Viewport->OnMouseButtonDoubleClick(MouseEvent).IsEventHandled();
}

// The gesture event is passed to the pre-processors only; the viewport is given just the wheel
// event.
bool FSlateApplication::ProcessMouseWheelOrGestureEvent(const FPointerEvent& InWheelEvent, const FPointerEvent* InGestureEvent)
{
	NoteUserInteraction();
	if (PreProcess([&](IInputProcessor& P) { return P.HandleMouseWheelOrGestureEvent(*this, InWheelEvent, InGestureEvent); }))
	{
		return true;
	}
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	return Viewport && Viewport->OnMouseWheel(InWheelEvent).IsEventHandled();
}

bool FSlateApplication::ProcessTouchStartedEvent(const FPointerEvent& InTouchEvent)
{
	return ProcessMouseButtonDownEvent(InTouchEvent);
}

// Pre-processors receive this as a mouse move, but the cursor stays where it was, unlike in
// ProcessMouseMoveEvent.
bool FSlateApplication::ProcessTouchMovedEvent(const FPointerEvent& InTouchEvent)
{
	NoteUserInteraction();
	if (PreProcess([&](IInputProcessor& P) { return P.HandleMouseMoveEvent(*this, InTouchEvent); }))
	{
		return true;
	}
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	return Viewport && Viewport->OnTouchMoved(InTouchEvent).IsEventHandled();
}

bool FSlateApplication::ProcessTouchEndedEvent(const FPointerEvent& InTouchEvent)
{
	return ProcessMouseButtonUpEvent(InTouchEvent);
}

bool FSlateApplication::ProcessMotionDetectedEvent(const FMotionEvent& InMotionEvent)
{
	if (PreProcess([&](IInputProcessor& P) { return P.HandleMotionDetectedEvent(*this, InMotionEvent); }))
	{
		return true;
	}
	const TSharedPtr<ISlateViewport> Viewport = GetGameViewport();
	return Viewport && Viewport->OnMotionDetected(InMotionEvent).IsEventHandled();
}
