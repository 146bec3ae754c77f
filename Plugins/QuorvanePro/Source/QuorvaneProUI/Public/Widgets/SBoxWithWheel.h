/*
 * Adds delegate hooks for pointer input to Slate's box layout, so an owner can react to wheel,
 * button, move, enter and leave events without deriving a widget of its own. The handlers come in
 * as construction arguments next to the usual size overrides, and each has a member of its own
 * below.
 */
#pragma once

#include "CoreMinimal.h"
#include "Widgets/Layout/SBox.h"

/** A box that hands its pointer events (wheel, buttons, moves, enter and leave) to delegates. */
class QUORVANEPROUI_API SBoxWithWheel : public SBox
{
public:
	SLATE_BEGIN_ARGS(SBoxWithWheel) {}
		SLATE_EVENT(FPointerEventHandler, OnMouseWheel)
		SLATE_EVENT(FSimpleDelegate, OnMouseEnter)
		SLATE_EVENT(FSimpleDelegate, OnMouseLeave)
		SLATE_EVENT(FPointerEventHandler, OnMouseButtonDown)
		SLATE_EVENT(FPointerEventHandler, OnMouseButtonUp)
		SLATE_EVENT(FPointerEventHandler, OnMouseMove)
		SLATE_ATTRIBUTE(FOptionalSize, WidthOverride)
		SLATE_ATTRIBUTE(FOptionalSize, HeightOverride)
		SLATE_ATTRIBUTE(FOptionalSize, MinDesiredWidth)
		SLATE_ATTRIBUTE(FOptionalSize, MinDesiredHeight)
		SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredWidth)
		SLATE_ATTRIBUTE(FOptionalSize, MaxDesiredHeight)
		SLATE_DEFAULT_SLOT(FArguments, Content)
	SLATE_END_ARGS()

	void Construct(const FArguments& InArgs);

	/* The FReply tells Slate whether the event was handled here or goes on to the parent widget. */
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent) override;

private:
	/* A handler that returns FReply is a single-cast delegate: binding another function replaces
	   the first. */
	FPointerEventHandler MouseWheelHandler;
	FSimpleDelegate MouseEnterHandler;
	FSimpleDelegate MouseLeaveHandler;
	FPointerEventHandler MouseButtonDownHandler;
	FPointerEventHandler MouseButtonUpHandler;
	FPointerEventHandler MouseMoveHandler;
};
