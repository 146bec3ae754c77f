#pragma once

#include "CoreMinimal.h"
#include "Framework/Application/IInputProcessor.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UQuorvaneInputSubsystem;

/**
 * Watches the application's raw input, in front of every widget and the game, to tell whether the visitor is still
 * there. It never consumes an event. Key down, mouse movement, mouse button down and the wheel count as activity,
 * and only while the application has the operating system's focus.
 */
class QUORVANEPRO_API FQuorvaneUIProcessor : public IInputProcessor
{
public:
	explicit FQuorvaneUIProcessor(UQuorvaneInputSubsystem* InOwnerSubsystem);
	virtual ~FQuorvaneUIProcessor() override = default;

	virtual void Tick(const float DeltaTime, FSlateApplication& SlateApp, TSharedRef<ICursor> Cursor) override;
	virtual bool HandleKeyDownEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override;
	virtual bool HandleKeyUpEvent(FSlateApplication& SlateApp, const FKeyEvent& InKeyEvent) override;
	virtual bool HandleAnalogInputEvent(FSlateApplication& SlateApp, const FAnalogInputEvent& InAnalogInputEvent) override;
	virtual bool HandleMouseMoveEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override;
	virtual bool HandleMouseButtonDownEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override;
	virtual bool HandleMouseButtonUpEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override;
	virtual bool HandleMouseButtonDoubleClickEvent(FSlateApplication& SlateApp, const FPointerEvent& MouseEvent) override;
	virtual bool HandleMouseWheelOrGestureEvent(FSlateApplication& SlateApp, const FPointerEvent& InWheelEvent, const FPointerEvent* InGestureEvent) override;
	virtual const TCHAR* GetDebugName() const override { return TEXT("QuorvaneUIPreprocessor"); }

	bool IsUserInactive() const { return !bUserActive; }
	/** Runs the detection with Seconds of idle time; the last input's time and the user's state stay as they are. */
	void StartUserActivityDetection(float Seconds);
	/** While stopped the user can turn active, never inactive. */
	void StopUserActivityDetection();

	bool IsDetectionActive() const { return bDetectionActive; }
	float GetDetectionTime() const { return DetectionTime; }

protected:
	/** A counted input: the user turns active if not, and the time is noted. */
	void UserInputUsed();
	/** Sets and reports the state, even when it does not change. */
	void SetUserActivity(bool bValue);
	/** The idle check of Tick, whether or not the detection runs. */
	void DetectUserActivity();

private:
	/** Only input that reaches a focused application counts. */
	void CountInput(const FSlateApplication& SlateApp);
	bool IsIdleTooLong() const;

	/** Weak: whoever keeps the processor past the subsystem's end reports to nobody. */
	TWeakObjectPtr<UQuorvaneInputSubsystem> OwnerSubsystem;
	bool bDetectionActive = false;
	bool bUserActive = true;
	float DetectionTime = 99999.f;
	float LastInputTime = 0.f;
};
