#pragma once

#include "CoreMinimal.h"

class SWidget;

/** What a handler of an input event answers: whether it handled the event, and what should follow from it. */
class FReply
{
public:
	/** The event was handled: it goes no further. */
	static FReply Handled() { return FReply(true); }
	/** The event was not handled: the next in line gets it. */
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bIsHandled; }

	/** Sends every pointer event to Widget until the capture is released. */
	FReply& CaptureMouse(const TSharedRef<SWidget>& InMouseCaptor)
	{
		MouseCaptor = InMouseCaptor;
		return *this;
	}
	TSharedPtr<SWidget> GetMouseCaptor() const { return MouseCaptor; }

	/** Gives back the mouse when the event has been processed. */
	FReply& ReleaseMouseCapture()
	{
		bReleaseMouseCapture = true;
		return *this;
	}
	bool ShouldReleaseMouse() const { return bReleaseMouseCapture; }

private:
	explicit FReply(bool bIsHandledIn) : bIsHandled(bIsHandledIn) {}

	bool bIsHandled = false;
	bool bReleaseMouseCapture = false;
	TSharedPtr<SWidget> MouseCaptor;
};
