#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "GameViewportClient.generated.h"

class FSceneViewport;

/** One key event as the viewport hands it to the game. */
struct ENGINE_API FInputKeyEventArgs
{
	int32 ControllerId = 0;
	FKey Key;
	EInputEvent Event = IE_Pressed;
	float AmountDepressed = 1.f;
	bool bIsTouchEvent = false;
};

/**
 * The game's view onto the screen: how it takes the mouse, set by the player controller's input mode, and the
 * input its viewport receives, handed to the local player's controller unless input is ignored.
 */
UCLASS(Transient)
class ENGINE_API UGameViewportClient : public UObject
{
	GENERATED_BODY()

public:
	void SetMouseLockMode(EMouseLockMode InMouseLockMode) { MouseLockMode = InMouseLockMode; }
	EMouseLockMode GetMouseLockMode() const { return MouseLockMode; }
	void SetMouseCaptureMode(EMouseCaptureMode Mode) { MouseCaptureMode = Mode; }
	EMouseCaptureMode GetMouseCaptureMode() const { return MouseCaptureMode; }
	void SetHideCursorDuringCapture(bool InHideCursorDuringCapture) { bHideCursorDuringCapture = InHideCursorDuringCapture; }
	bool HideCursorDuringCapture() const { return bHideCursorDuringCapture; }
	/** Game input is ignored (UI-only input mode). */
	void SetIgnoreInput(bool Ignore) { bIgnoreInput = Ignore; }
	bool IgnoreInput() const { return bIgnoreInput; }

	/** The viewport the game is shown in; null outside play. */
	FSceneViewport* GetGameViewport() const { return Viewport.Get(); }
	void SetGameViewport(TSharedPtr<FSceneViewport> InViewport) { Viewport = InViewport; }
	/** The viewport's size in pixels; zero without a viewport. */
	void GetViewportSize(FVector2D& OutViewportSize) const;
	/** The mouse position in viewport pixels; false without a viewport or with the mouse outside it. */
	bool GetMousePosition(FVector2D& MousePosition) const;

	/** To the player controller of the local player with that controller id; false when input is ignored or nobody takes it. */
	virtual bool InputKey(const FInputKeyEventArgs& EventArgs);
	virtual bool InputAxis(int32 ControllerId, FKey Key, float Delta, float DeltaTime, int32 NumSamples = 1);
	virtual bool InputTouch(int32 ControllerId, uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, uint32 TouchpadIndex);

private:
	class APlayerController* GetControllerFor(int32 ControllerId) const;

	TSharedPtr<FSceneViewport> Viewport;
	EMouseLockMode MouseLockMode = EMouseLockMode::LockOnCapture;
	EMouseCaptureMode MouseCaptureMode = EMouseCaptureMode::CapturePermanently;
	bool bHideCursorDuringCapture = false;
	bool bIgnoreInput = false;
};
