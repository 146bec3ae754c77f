#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "Engine/TimerHandle.h"
#include "Widgets/QrvMovableArea.h"
#include "QrvZoomyArea.generated.h"

class SBoxWithWheel;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnZoomValueChanged, float, ZoomValue);

/**
 * Lets the visitor zoom its one child with the mouse wheel and pan it by dragging: the child's render scale and
 * translation change, eased by a world timer when smoothing is on, and the child is clipped to the area.
 */
UCLASS()
class QUORVANEPROUI_API UQrvZoomyArea : public UContentWidget
{
	GENERATED_BODY()

public:
	UQrvZoomyArea();

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvZoomyArea", meta = (ToolTip = "Determines whether smooth transitions are enabled for zooming operations."))
	bool bEnableSmoothTransition = true;

	/** How fast the content eases towards its target. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvZoomyArea", meta = (EditCondition = "bEnableSmoothTransition", EditConditionHides))
	float SmoothTransitionSpeed = 5.f;

	/** What one wheel notch, ZoomIn or ZoomOut adds or takes away. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvZoomyArea")
	float ZoomStep = 0.1f;

	/** X: the smallest zoom, Y: the largest. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvZoomyArea")
	FVector2D ZoomMinMax = FVector2D(0.3, 5.0);

	/** The target zoom changed (also to the value it had), with the new value. */
	UPROPERTY(BlueprintAssignable, Category = "QrvZoomyArea")
	FOnZoomValueChanged OnZoomValueChanged;

	/** A press started a pan. */
	UPROPERTY(BlueprintAssignable, Category = "QrvZoomyArea")
	FOnStartCaptureMouse OnStartCaptureMouse;

	/** The press was released. */
	UPROPERTY(BlueprintAssignable, Category = "QrvZoomyArea")
	FOnStopCaptureMouse OnStopCaptureMouse;

	/** The zoom the content is at or moving to. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QrvZoomyArea")
	float GetZoomValue() const;

	/** Zooms the content to NewZoom, held within ZoomMinMax, and reports the value. */
	UFUNCTION(BlueprintCallable, Category = "QrvZoomyArea")
	void SetZoomValue(float NewZoom);

	UFUNCTION(BlueprintCallable, Category = "QrvZoomyArea", meta = (ToolTip = "Apply the action using the zoom step"))
	void ZoomIn();

	UFUNCTION(BlueprintCallable, Category = "QrvZoomyArea", meta = (ToolTip = "Apply the action using the zoom step"))
	void ZoomOut();

	UFUNCTION(BlueprintCallable, Category = "QrvZoomyArea", meta = (ToolTip = "Reset the content widget scale to default values"))
	void ResetScale();

	UFUNCTION(BlueprintCallable, Category = "QrvZoomyArea", meta = (ToolTip = "Reset the content widget translation to default values"))
	void ResetPosition();

	UFUNCTION(BlueprintCallable, Category = "QrvZoomyArea", meta = (ToolTip = "Reset the content widget transformation to default values"))
	void ResetTransformation();

	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	virtual const FText GetPaletteCategory() override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

	/** Starts the smoothing timer unless it runs. */
	void CheckSmoothTimer();
	/** One step of the content towards the target; the timer stops once it is there. */
	void SmoothTransitionTick();
	/** The platform cursor in Geometry's local space. */
	FVector2D GetMouseLocalPos(const FGeometry& Geometry) const;

	FReply HandleMouseDown(const FGeometry& Geometry, const FPointerEvent& MouseEvent);
	FReply HandleMouseMove(const FGeometry& Geometry, const FPointerEvent& MouseEvent);
	FReply HandleMouseUp(const FGeometry& Geometry, const FPointerEvent& MouseEvent);
	FReply HandleMouseWheel(const FGeometry& Geometry, const FPointerEvent& MouseEvent);

	bool bIsDragging = false;
	/** The cursor at the press, in the box's local space. */
	FVector2D DragStartLocalPosition = FVector2D::ZeroVector;
	/** The content's render translation at the press. */
	FVector2D DragStartContentTranslation = FVector2D::ZeroVector;
	FTimerHandle SmoothTimerHandle;
	/** What the content is to reach; only its translation and scale are used. */
	FWidgetTransform TargetTransform;
	TSharedPtr<SBoxWithWheel> WheelBox;

private:
	/** Puts the content at the target's translation and scale at once. */
	void ApplyTargetNow(bool bTranslation, bool bScale);
};
