#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "UObject/Object.h"
#include "GameViewportClient.generated.h"

class SOverlay;
class SWidget;

namespace HostEngine
{
	class FSlatePointerInput;
}

/**
 * The game's view onto the screen: how it takes the mouse, set by the player controller's input mode, and the
 * Slate widgets shown over the game, laid out at the viewport's size each frame.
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

	/** Shows a widget over the game; higher z-orders are on top. */
	void AddViewportWidgetContent(TSharedRef<SWidget> ViewportContent, const int32 ZOrder = 0);
	void RemoveViewportWidgetContent(TSharedRef<SWidget> ViewportContent);
	void RemoveAllViewportWidgets();
	/** The overlay that holds the viewport's widgets. */
	TSharedRef<SOverlay> GetViewportOverlay() const;

	void GetViewportSize(FVector2D& OutViewportSize) const;
	/** The mouse on the viewport, in viewport pixels; false when the mouse is not over it. */
	bool GetMousePosition(FVector2D& MousePosition) const;
	/** The scale of widgets on the viewport (1 at the size widgets are designed for). */
	float GetDPIScale() const { return 1.f; }

	/** Lays out the viewport's widgets at its size and ticks them. */
	virtual void Tick(float DeltaTime);
	/** Lays out the viewport's widgets at its size. */
	void LayoutViewportWidgets();

	// The headless viewport: its size is set, and its pointer is moved and pressed by the host program and tests.

	void SetViewportSize(const FIntPoint& InSize);
	/** Pointer input over the viewport's widgets, laid out afresh. */
	HostEngine::FSlatePointerInput& GetPointerInput();

	virtual void BeginDestroy() override;

private:
	EMouseLockMode MouseLockMode = EMouseLockMode::LockOnCapture;
	EMouseCaptureMode MouseCaptureMode = EMouseCaptureMode::CapturePermanently;
	bool bHideCursorDuringCapture = false;
	bool bIgnoreInput = false;
	FIntPoint ViewportSize = FIntPoint(1920, 1080);
	double CurrentTime = 0.0;
	TSharedPtr<SOverlay> ViewportOverlay;
	TUniquePtr<HostEngine::FSlatePointerInput> PointerInput;
};
