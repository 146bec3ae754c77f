/*
 * A box that hands its mouse events to delegates given at construction, so that an owner can react
 * to them without a Slate class of its own. Wheel, move and button delegates replace the default
 * reply, while enter and leave delegates run in addition to the base behaviour.
 */
#include "Widgets/SBoxWithWheel.h"

void SBoxWithWheel::Construct(const FArguments& InArgs)
{
	MouseWheelHandler = InArgs._OnMouseWheel;
	MouseEnterHandler = InArgs._OnMouseEnter;
	MouseLeaveHandler = InArgs._OnMouseLeave;
	MouseButtonDownHandler = InArgs._OnMouseButtonDown;
	MouseButtonUpHandler = InArgs._OnMouseButtonUp;
	MouseMoveHandler = InArgs._OnMouseMove;

	// SNew calls only this Construct, so the base one has to be called here; size limits and
	// content not passed on would be lost.
	SBox::Construct(SBox::FArguments()
		.WidthOverride(InArgs._WidthOverride)
		.HeightOverride(InArgs._HeightOverride)
		.MinDesiredWidth(InArgs._MinDesiredWidth)
		.MinDesiredHeight(InArgs._MinDesiredHeight)
		.MaxDesiredWidth(InArgs._MaxDesiredWidth)
		.MaxDesiredHeight(InArgs._MaxDesiredHeight)
		[
			InArgs._Content.Widget
		]);
}

FReply SBoxWithWheel::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// A bound delegate decides the reply alone; SBox is asked only when none is bound.
	return MouseButtonDownHandler.IsBound() ? MouseButtonDownHandler.Execute(MyGeometry, MouseEvent) : SBox::OnMouseButtonDown(MyGeometry, MouseEvent);
}

FReply SBoxWithWheel::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return MouseButtonUpHandler.IsBound() ? MouseButtonUpHandler.Execute(MyGeometry, MouseEvent) : SBox::OnMouseButtonUp(MyGeometry, MouseEvent);
}

FReply SBoxWithWheel::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	return MouseMoveHandler.IsBound() ? MouseMoveHandler.Execute(MyGeometry, MouseEvent) : FReply::Unhandled();
}

FReply SBoxWithWheel::OnMouseWheel(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	// Unhandled lets the event go on to the parent widgets, so a box without a wheel delegate does
	// not block scrolling around it.
	return MouseWheelHandler.IsBound() ? MouseWheelHandler.Execute(MyGeometry, MouseEvent) : FReply::Unhandled();
}

void SBoxWithWheel::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	MouseEnterHandler.ExecuteIfBound();
	SBox::OnMouseEnter(MyGeometry, MouseEvent);
}

void SBoxWithWheel::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	// Leaving has no reply to choose between, so the delegate and the base both run.
	MouseLeaveHandler.ExecuteIfBound();
	SBox::OnMouseLeave(MouseEvent);
}
