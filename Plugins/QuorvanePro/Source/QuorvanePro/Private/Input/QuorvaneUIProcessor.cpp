/*
 * Watches raw Slate input to decide whether the user is active, and tells the owning subsystem
 * when that changes. Key presses, mouse moves, button presses and the wheel refresh the time of
 * the last input, while Tick compares that time with the timeout. Both paths share one activity
 * flag, so listeners hear about a change of state and not about each input. The handlers return
 * false, which lets the input travel on to the rest of Slate.
 */
#include "Input/QuorvaneUIProcessor.h"

#include "Framework/Application/SlateApplication.h"
#include "Input/QuorvaneInputSubsystem.h"

FQuorvaneUIProcessor::FQuorvaneUIProcessor(UQuorvaneInputSubsystem* InOwnerSubsystem)
	: OwnerSubsystem(InOwnerSubsystem)
{
}

void FQuorvaneUIProcessor::StartUserActivityDetection(float Seconds)
{
	DetectionTime = Seconds;
	bDetectionActive = true;
}

void FQuorvaneUIProcessor::StopUserActivityDetection()
{
	// The activity flag stays as it was. If the user was idle, the next counted input still
	// reports the return.
	bDetectionActive = false;
}

void FQuorvaneUIProcessor::Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor)
{
	if (bDetectionActive)
	{
		DetectUserActivity();
	}
}

bool FQuorvaneUIProcessor::IsIdleTooLong() const
{
	// The application's clock may count from an arbitrary base, so before any input the user is idle from its start.
	return FSlateApplication::IsInitialized() && DetectionTime < static_cast<float>(FSlateApplication::Get().GetCurrentTime()) - LastInputTime;
}

void FQuorvaneUIProcessor::DetectUserActivity()
{
	// Testing the flag first makes the idle notice go out once; later ticks skip it until some
	// input sets the flag again.
	if (bUserActive && IsIdleTooLong())
	{
		bUserActive = false;
		if (const UQuorvaneInputSubsystem* Owner = OwnerSubsystem.Get())
		{
			Owner->SwitchUserActivity(false);
		}
	}
}

void FQuorvaneUIProcessor::UserInputUsed()
{
	if (!bUserActive)
	{
		bUserActive = true;
		if (const UQuorvaneInputSubsystem* Owner = OwnerSubsystem.Get())
		{
			Owner->SwitchUserActivity(true);
		}
	}
	if (FSlateApplication::IsInitialized())
	{
		// Refreshed on each counted input, not only on a return from idle, since the timeout runs
		// from the latest one.
		LastInputTime = static_cast<float>(FSlateApplication::Get().GetCurrentTime());
	}
}

void FQuorvaneUIProcessor::SetUserActivity(bool bValue)
{
	bUserActive = bValue;
	if (const UQuorvaneInputSubsystem* Owner = OwnerSubsystem.Get())
	{
		// Broadcasts even when the value is unchanged, unlike the input and tick paths.
		Owner->SwitchUserActivity(bValue);
	}
}

void FQuorvaneUIProcessor::CountInput(const FSlateApplication& SlateApp)
{
	// Input that arrives while the application is not active does not keep the user active.
	if (SlateApp.IsActive())
	{
		UserInputUsed();
	}
}

bool FQuorvaneUIProcessor::HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent)
{
	CountInput(SlateApp);
	return false;
}

bool FQuorvaneUIProcessor::HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent)
{
	return false;
}

bool FQuorvaneUIProcessor::HandleAnalogInputEvent(FSlateApplication& SlateApp, const FAnalogInputEvent& InAnalogInputEvent)
{
	return false;
}

bool FQuorvaneUIProcessor::HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	CountInput(SlateApp);
	return false;
}

bool FQuorvaneUIProcessor::HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	CountInput(SlateApp);
	return false;
}

bool FQuorvaneUIProcessor::HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	return false;
}

bool FQuorvaneUIProcessor::HandleMouseButtonDoubleClickEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent)
{
	return false;
}

bool FQuorvaneUIProcessor::HandleMouseWheelOrGestureEvent(FSlateApplication& SlateApp, const FPointerEvent& InWheelEvent, const FPointerEvent* InGestureEvent)
{
	CountInput(SlateApp);
	return false;
}
