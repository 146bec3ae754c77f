#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "UObject/Object.h"
#include "GameViewportClient.generated.h"

/** The game's view onto the screen: how it takes the mouse, set by the player controller's input mode. */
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

private:
	EMouseLockMode MouseLockMode = EMouseLockMode::LockOnCapture;
	EMouseCaptureMode MouseCaptureMode = EMouseCaptureMode::CapturePermanently;
	bool bHideCursorDuringCapture = false;
	bool bIgnoreInput = false;
};
