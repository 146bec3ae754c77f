#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QrvMovableUserWidget.generated.h"

class APlayerController;
class UCanvasPanel;

/**
 * A user widget the visitor drags around the canvas panel that holds it: from a left-button press on it, the widget
 * moves its canvas slot every frame so that the grab point stays under the cursor (or under the first finger, once
 * the last pointer input was a touch), until the left button is released on it or a Blueprint clears
 * bWidgetMovingWidget. In any other parent it does not move.
 */
UCLASS(Abstract, EditInlineNew)
class QUORVANEPROUI_API UQrvMovableUserWidget : public UUserWidget
{
	GENERATED_BODY()

public:
	/** For the Blueprint's use; the class does not read it. */
	UPROPERTY(BlueprintReadWrite, Category = "QrvMovableUserWidget")
	FVector2D UserWidgetPosition = FVector2D(0.0, 0.0);

	/** The first local player's controller, found at construction. */
	UPROPERTY(BlueprintReadOnly, Category = "QrvMovableUserWidget")
	TObjectPtr<APlayerController> PlayerController;

	/** For the Blueprint's use; the class does not read it. */
	UPROPERTY(BlueprintReadWrite, Category = "QrvMovableUserWidget")
	TObjectPtr<UCanvasPanel> OwnerCanvasPanel;

	/** A drag is on: the widget follows the pointer every frame. Blueprints start or stop a drag by setting it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Widgets")
	bool bWidgetMovingWidget = false;

	/** The platform cursor in Geometry's local space. */
	FVector2D GetMouseLocalPos(const FGeometry& Geometry) const;

protected:
	virtual void NativeConstruct() override;
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;
	virtual FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply NativeOnTouchStarted(const FGeometry& InGeometry, const FPointerEvent& InGestureEvent) override;
	virtual FReply NativeOnTouchMoved(const FGeometry& InGeometry, const FPointerEvent& InGestureEvent) override;
	virtual FReply NativeOnTouchEnded(const FGeometry& InGeometry, const FPointerEvent& InGestureEvent) override;

	/** The cursor at the last left-button press, in the widget's local space. */
	FVector2D DragStartLocalPosition = FVector2D::ZeroVector;
	/** The last pointer input: 0 none, 1 touch, 2 mouse. */
	int32 DragInputKind = 0;
};
