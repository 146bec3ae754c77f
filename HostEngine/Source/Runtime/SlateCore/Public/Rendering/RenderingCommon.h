#pragma once

#include "CoreMinimal.h"
#include "Input/Events.h"
#include "Input/Reply.h"

/**
 * What the application's viewport does with the input that reaches it: the game viewport turns it into the game's
 * input. Every handler leaves the event unhandled unless the viewport says otherwise.
 */
class ISlateViewport
{
public:
	virtual ~ISlateViewport() = default;

	virtual FReply OnKeyDown(const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnKeyUp(const FKeyEvent& InKeyEvent) { return FReply::Unhandled(); }
	virtual FReply OnAnalogValueChanged(const FAnalogInputEvent& InAnalogInputEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonDown(const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonUp(const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseButtonDoubleClick(const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseMove(const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnMouseWheel(const FPointerEvent& MouseEvent) { return FReply::Unhandled(); }
	virtual FReply OnTouchStarted(const FPointerEvent& TouchEvent) { return FReply::Unhandled(); }
	virtual FReply OnTouchMoved(const FPointerEvent& TouchEvent) { return FReply::Unhandled(); }
	virtual FReply OnTouchEnded(const FPointerEvent& TouchEvent) { return FReply::Unhandled(); }
	virtual FReply OnMotionDetected(const FMotionEvent& MotionEvent) { return FReply::Unhandled(); }
};
