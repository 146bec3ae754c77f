/*
 * Turns Slate input events into calls on the game viewport client. Mouse presses, releases, moves,
 * wheel turns and touches are offered to the widgets over the game first, and go on to the game
 * only if the reply is unhandled; keys and analog values go straight to the game. The mouse
 * handlers also store the cursor position, which GetMousePos later reports. The reply tells Slate
 * whether a widget or the game took the event.
 */
#include "Slate/SceneViewport.h"

#include "Engine/GameViewportClient.h"
#include "HostEngineSlate.h"

namespace
{
	using EPointerEventKind = HostEngine::FSlatePointerInput::EPointerEventKind;
}

// The client is fetched anew through Get() for each event and may be null by then; the handlers
// answer Unhandled in that case.
FSceneViewport::FSceneViewport(UGameViewportClient* InViewportClient) : ViewportClient(InViewportClient)
{
}

// Fails, leaving OutPosition untouched, before the first mouse event or when the cursor lies
// outside the viewport. The upper bounds are exclusive: at a width of 1920, X = 1919 is inside and
// X = 1920 is not.
bool FSceneViewport::GetMousePos(FVector2D& OutPosition) const
{
	if (!bHasMousePosition || MousePosition.X < 0.0 || MousePosition.Y < 0.0 || MousePosition.X >= SizeXY.X || MousePosition.Y >= SizeXY.Y)
	{
		return false;
	}
	OutPosition = MousePosition;
	return true;
}

// Called first in each mouse handler, before routing, so the position is current even when a
// widget takes the event and the handler returns early.
void FSceneViewport::NoteMousePosition(const FPointerEvent& MouseEvent)
{
	MousePosition = MouseEvent.GetScreenSpacePosition();
	bHasMousePosition = true;
}

FReply FSceneViewport::RouteToWidgets(EPointerEventKind Kind, const FPointerEvent& PointerEvent)
{
	// The widgets shown over the game take the pointer first; what none of them handles reaches the game.
	UGameViewportClient* Client = ViewportClient.Get();
	return Client ? Client->GetPointerInput().RoutePointerEvent(Kind, PointerEvent) : FReply::Unhandled();
}

// Shared end of the keyboard and mouse button paths: mouse buttons reach the game as keys,
// distinguished only by the FKey. The user index becomes the controller id.
FReply FSceneViewport::Key(FKey InKey, EInputEvent Event, uint32 UserIndex)
{
	UGameViewportClient* Client = ViewportClient.Get();
	FInputKeyEventArgs Args;
	Args.ControllerId = static_cast<int32>(UserIndex);
	Args.Key = InKey;
	Args.Event = Event;
	return Client && Client->InputKey(Args) ? FReply::Handled() : FReply::Unhandled();
}

// A held key arrives as further key-down events; these become IE_Repeat, so the game can tell them
// from the first press.
FReply FSceneViewport::OnKeyDown(const FKeyEvent& InKeyEvent)
{
	return Key(InKeyEvent.GetKey(), InKeyEvent.IsRepeat() ? IE_Repeat : IE_Pressed, InKeyEvent.GetUserIndex());
}

FReply FSceneViewport::OnKeyUp(const FKeyEvent& InKeyEvent)
{
	return Key(InKeyEvent.GetKey(), IE_Released, InKeyEvent.GetUserIndex());
}

// Zero is passed on too, unlike in OnMouseMove, so the game learns that a stick has returned to
// rest.
FReply FSceneViewport::OnAnalogValueChanged(const FAnalogInputEvent& InAnalogInputEvent)
{
	UGameViewportClient* Client = ViewportClient.Get();
	return Client && Client->InputAxis(static_cast<int32>(InAnalogInputEvent.GetUserIndex()), InAnalogInputEvent.GetKey(), InAnalogInputEvent.GetAnalogValue(), 0.f)
		? FReply::Handled()
		: FReply::Unhandled();
}

// When a widget handles the press, the game never sees it.
FReply FSceneViewport::OnMouseButtonDown(const FPointerEvent& MouseEvent)
{
	NoteMousePosition(MouseEvent);
	if (const FReply WidgetReply = RouteToWidgets(EPointerEventKind::Down, MouseEvent); WidgetReply.IsEventHandled())
	{
		return WidgetReply;
	}
	return Key(MouseEvent.GetEffectingButton(), IE_Pressed, MouseEvent.GetUserIndex());
}

FReply FSceneViewport::OnMouseButtonUp(const FPointerEvent& MouseEvent)
{
	NoteMousePosition(MouseEvent);
	if (const FReply WidgetReply = RouteToWidgets(EPointerEventKind::Up, MouseEvent); WidgetReply.IsEventHandled())
	{
		return WidgetReply;
	}
	return Key(MouseEvent.GetEffectingButton(), IE_Released, MouseEvent.GetUserIndex());
}

FReply FSceneViewport::OnMouseButtonDoubleClick(const FPointerEvent& MouseEvent)
{
	NoteMousePosition(MouseEvent);
	return Key(MouseEvent.GetEffectingButton(), IE_DoubleClick, MouseEvent.GetUserIndex());
}

FReply FSceneViewport::OnMouseMove(const FPointerEvent& MouseEvent)
{
	NoteMousePosition(MouseEvent);
	if (const FReply WidgetReply = RouteToWidgets(EPointerEventKind::Move, MouseEvent); WidgetReply.IsEventHandled())
	{
		return WidgetReply;
	}
	UGameViewportClient* Client = ViewportClient.Get();
	if (Client == nullptr)
	{
		return FReply::Unhandled();
	}
	// Screen Y grows downwards; the game's mouse Y axis grows upwards.
	const FVector2D Delta = MouseEvent.GetCursorDelta();
	const int32 ControllerId = static_cast<int32>(MouseEvent.GetUserIndex());
	bool bHandled = false;
	// An axis without movement sends nothing. A delta of (3, -2) sends MouseX 3 and MouseY 2; a
	// delta of (3, 0) sends MouseX alone.
	if (Delta.X != 0.0)
	{
		// Combined with |= so that the second axis cannot overwrite the first: one handled axis is
		// enough for a handled reply.
		bHandled |= Client->InputAxis(ControllerId, EKeys::MouseX, static_cast<float>(Delta.X), 0.f);
	}
	if (Delta.Y != 0.0)
	{
		bHandled |= Client->InputAxis(ControllerId, EKeys::MouseY, static_cast<float>(-Delta.Y), 0.f);
	}
	return bHandled ? FReply::Handled() : FReply::Unhandled();
}

FReply FSceneViewport::OnMouseWheel(const FPointerEvent& MouseEvent)
{
	NoteMousePosition(MouseEvent);
	if (const FReply WidgetReply = RouteToWidgets(EPointerEventKind::Wheel, MouseEvent); WidgetReply.IsEventHandled())
	{
		return WidgetReply;
	}
	UGameViewportClient* Client = ViewportClient.Get();
	const float Delta = MouseEvent.GetWheelDelta();
	if (Client == nullptr || Delta == 0.f)
	{
		return FReply::Unhandled();
	}
	const int32 ControllerId = static_cast<int32>(MouseEvent.GetUserIndex());
	// A positive delta is a scroll up, a negative one a scroll down; zero has already returned
	// above.
	const FKey ScrollKey = Delta > 0.f ? EKeys::MouseScrollUp : EKeys::MouseScrollDown;
	FInputKeyEventArgs Args;
	Args.ControllerId = ControllerId;
	Args.Key = ScrollKey;
	// A wheel has no held state, so each event sends a press and a release at once; without the
	// release the scroll key would look held down. The axis call below carries the amount.
	Args.Event = IE_Pressed;
	Client->InputKey(Args);
	Args.Event = IE_Released;
	Client->InputKey(Args);
	return Client->InputAxis(ControllerId, EKeys::MouseWheelAxis, Delta, 0.f) ? FReply::Handled() : FReply::Unhandled();
}

// Common end of the three touch handlers, which differ only in the phase they pass. The pointer
// index tells fingers of the same user apart.
FReply FSceneViewport::Touch(const FPointerEvent& TouchEvent, ETouchType::Type Type)
{
	UGameViewportClient* Client = ViewportClient.Get();
	return Client && Client->InputTouch(static_cast<int32>(TouchEvent.GetUserIndex()), TouchEvent.GetPointerIndex(), Type, TouchEvent.GetScreenSpacePosition(),
						 TouchEvent.GetTouchForce(), TouchEvent.GetTouchpadIndex())
		? FReply::Handled()
		: FReply::Unhandled();
}

// Touches do not store a position, so GetMousePos keeps answering for the mouse alone.
FReply FSceneViewport::OnTouchStarted(const FPointerEvent& TouchEvent)
{
	if (const FReply WidgetReply = RouteToWidgets(EPointerEventKind::TouchStart, TouchEvent); WidgetReply.IsEventHandled())
	{
		return WidgetReply;
	}
	return Touch(TouchEvent, ETouchType::Began);
}

FReply FSceneViewport::OnTouchMoved(const FPointerEvent& TouchEvent)
{
	if (const FReply WidgetReply = RouteToWidgets(EPointerEventKind::TouchMove, TouchEvent); WidgetReply.IsEventHandled())
	{
		return WidgetReply;
	}
	return Touch(TouchEvent, ETouchType::Moved);
}

FReply FSceneViewport::OnTouchEnded(const FPointerEvent& TouchEvent)
{
	if (const FReply WidgetReply = RouteToWidgets(EPointerEventKind::TouchEnd, TouchEvent); WidgetReply.IsEventHandled())
	{
		return WidgetReply;
	}
	return Touch(TouchEvent, ETouchType::Ended);
}
