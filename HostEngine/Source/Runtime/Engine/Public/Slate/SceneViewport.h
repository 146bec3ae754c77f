#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "InputCoreTypes.h"
#include "Math/IntPoint.h"
#include "Rendering/RenderingCommon.h"
#include "HostEngineSlate.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UGameViewportClient;

/**
 * The game's viewport in the application: it has a size in pixels and sits at the screen's origin, so screen and
 * viewport positions are the same. It keeps the mouse position, offers pointer events to the widgets shown over the
 * game (a widget that captured the mouse, else the widgets under the pointer) and turns what they leave into its
 * viewport client's key, axis and touch input.
 */
class ENGINE_API FSceneViewport : public ISlateViewport
{
public:
	explicit FSceneViewport(UGameViewportClient* InViewportClient);

	FIntPoint GetSizeXY() const { return SizeXY; }
	void SetViewportSize(uint32 NewSizeX, uint32 NewSizeY) { SizeXY = FIntPoint(static_cast<int32>(NewSizeX), static_cast<int32>(NewSizeY)); }
	int32 GetMouseX() const { return static_cast<int32>(MousePosition.X); }
	int32 GetMouseY() const { return static_cast<int32>(MousePosition.Y); }
	/** Where the mouse is, in viewport pixels (fractions kept); false before the mouse was ever over the viewport. */
	bool GetMousePos(FVector2D& OutPosition) const;

	virtual FReply OnKeyDown(const FKeyEvent& InKeyEvent) override;
	virtual FReply OnKeyUp(const FKeyEvent& InKeyEvent) override;
	virtual FReply OnAnalogValueChanged(const FAnalogInputEvent& InAnalogInputEvent) override;
	virtual FReply OnMouseButtonDown(const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonDoubleClick(const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseMove(const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseWheel(const FPointerEvent& MouseEvent) override;
	virtual FReply OnTouchStarted(const FPointerEvent& TouchEvent) override;
	virtual FReply OnTouchMoved(const FPointerEvent& TouchEvent) override;
	virtual FReply OnTouchEnded(const FPointerEvent& TouchEvent) override;

private:
	FReply RouteToWidgets(HostEngine::FSlatePointerInput::EPointerEventKind Kind, const FPointerEvent& PointerEvent);
	FReply Key(FKey Key, EInputEvent Event, uint32 UserIndex);
	FReply Touch(const FPointerEvent& TouchEvent, ETouchType::Type Type);
	void NoteMousePosition(const FPointerEvent& MouseEvent);

	TWeakObjectPtr<UGameViewportClient> ViewportClient;
	FIntPoint SizeXY = FIntPoint(1920, 1080);
	FVector2D MousePosition = FVector2D::ZeroVector;
	bool bHasMousePosition = false;
};
