#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "UObject/Object.h"
#include "GameViewportClient.generated.h"

class FSceneViewport;
class SOverlay;
class SWidget;

namespace HostEngine
{
	class FSlatePointerInput;
}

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
 * The game's view onto the screen: how it takes the mouse, set by the player controller's input mode, the input its
 * viewport receives, handed to the local player's controller unless input is ignored, and the Slate widgets shown
 * over the game, laid out at the viewport's size each frame.
 */
UCLASS(Transient)
class ENGINE_API UGameViewportClient : public UObject
{
	GENERATED_BODY()

public:
	UGameViewportClient();
	~UGameViewportClient();

	void SetMouseLockMode(EMouseLockMode InMouseLockMode) { MouseLockMode = InMouseLockMode; }
	EMouseLockMode GetMouseLockMode() const { return MouseLockMode; }
	void SetMouseCaptureMode(EMouseCaptureMode Mode) { MouseCaptureMode = Mode; }
	EMouseCaptureMode GetMouseCaptureMode() const { return MouseCaptureMode; }
	void SetHideCursorDuringCapture(bool InHideCursorDuringCapture) { bHideCursorDuringCapture = InHideCursorDuringCapture; }
	bool HideCursorDuringCapture() const { return bHideCursorDuringCapture; }
	/** Game input is ignored (UI-only input mode). */
	void SetIgnoreInput(bool Ignore) { bIgnoreInput = Ignore; }
	bool IgnoreInput() const { return bIgnoreInput; }

	/** The viewport the game is shown in during play; null outside play. */
	FSceneViewport* GetGameViewport() const { return Viewport.Get(); }
	void SetGameViewport(TSharedPtr<FSceneViewport> InViewport);
	/** The viewport's size in pixels: the game viewport's during play, the size set here otherwise. */
	void GetViewportSize(FVector2D& OutViewportSize) const;
	/** The mouse position in viewport pixels; false while the mouse is not over the viewport. */
	bool GetMousePosition(FVector2D& MousePosition) const;

	/** To the player controller of the local player with that controller id; false when input is ignored or nobody takes it. */
	virtual bool InputKey(const FInputKeyEventArgs& EventArgs);
	virtual bool InputAxis(int32 ControllerId, FKey Key, float Delta, float DeltaTime, int32 NumSamples = 1);
	virtual bool InputTouch(int32 ControllerId, uint32 Handle, ETouchType::Type Type, const FVector2D& TouchLocation, float Force, uint32 TouchpadIndex);

	/** Shows a widget over the game; higher z-orders are on top. */
	void AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder = 0);
	void RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent);
	void RemoveAllViewportWidgets();
	/** The overlay that holds the viewport's widgets. */
	TSharedRef<SOverlay> GetViewportOverlay() const;
	/** The scale of widgets on the viewport (1 at the size widgets are designed for). */
	float GetDPIScale() const { return 1.f; }

	/** Lays out the viewport's widgets at its size and ticks them. */
	virtual void Tick(float DeltaTime);
	/** Lays out the viewport's widgets at its size. */
	void LayoutViewportWidgets();

	// The headless viewport: its size is set, and its pointer is moved and pressed by the host program and tests.

	/** Sets the size of the viewport, the game viewport's too during play. */
	void SetViewportSize(const FIntPoint& InSize);
	/** Pointer input over the viewport's widgets, laid out afresh. */
	HostEngine::FSlatePointerInput& GetPointerInput();

	virtual void BeginDestroy() override;

private:
	class APlayerController* GetControllerFor(int32 ControllerId) const;

	TSharedPtr<FSceneViewport> Viewport;
	EMouseLockMode MouseLockMode = EMouseLockMode::LockOnCapture;
	EMouseCaptureMode MouseCaptureMode = EMouseCaptureMode::CapturePermanently;
	bool bHideCursorDuringCapture = false;
	bool bIgnoreInput = false;
	FIntPoint ViewportSize = FIntPoint(1920, 1080);
	double CurrentTime = 0.0;
	TSharedPtr<SOverlay> ViewportOverlay;
	TUniquePtr<HostEngine::FSlatePointerInput> PointerInput;
};
