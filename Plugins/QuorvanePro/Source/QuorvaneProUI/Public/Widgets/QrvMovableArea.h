#pragma once

#include "CoreMinimal.h"
#include "Components/NamedSlot.h"
#include "Styling/SlateBrush.h"
#include "Widgets/SOverlay.h"
#include "QrvMovableArea.generated.h"

class SBorder;
class SBox;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnStartCaptureMouse);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnStopCaptureMouse);

/**
 * A container the visitor drags across the screen by a strip at its top. It moves by its own render translation, so
 * it works in any parent panel; while held it captures the mouse and may show a highlight frame.
 */
UCLASS()
class QUORVANEPROUI_API UQrvMovableArea : public UNamedSlot
{
	GENERATED_BODY()

public:
	UQrvMovableArea();

	/** A press in the strip started a drag. */
	UPROPERTY(BlueprintAssignable, Category = "QrvMovableArea")
	FOnStartCaptureMouse OnStartCaptureMouse;

	/** The press was released. */
	UPROPERTY(BlueprintAssignable, Category = "QrvMovableArea")
	FOnStopCaptureMouse OnStopCaptureMouse;

	/** Height of the clickable strip at the top, in Slate units. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvMovableArea")
	float ClickableZoneHeight = 20.f;

	/** True: the strip lies over the top of the content; false: the content and the highlight start below it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvMovableArea")
	bool bOverlapZone = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvMovableArea", meta = (ToolTip = "flag that controls if we want to enable the border of the MovableArea."))
	bool bUseSelectableBorder = false;

	/** The frame drawn over the whole area while it is held. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvMovableArea")
	FSlateBrush BrushHighlight;

	/** In the designer only: draws the outline of the clickable strip. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvMovableArea|Debug")
	bool bDebugArea = false;

	/** In the designer only: shows the highlight frame (when it is enabled). */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvMovableArea|Debug")
	bool bPreviewHighlight = false;

	/** The brush of the clickable strip. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvMovableArea")
	FSlateBrush BorderBrush;

	/** Puts the area back where its parent laid it out. */
	UFUNCTION(Category = "QrvMovableArea")
	void RestorePosition();

	/** Makes InContent the area's content when it has none; null does nothing. */
	UFUNCTION(Category = "QrvMovableArea")
	void SetContentWidget(UWidget* InContent);

	/** Shows the highlight frame when Visible and the frame is enabled; collapses it otherwise. The frame never takes input. */
	UFUNCTION(Category = "QrvMovableArea")
	void SetHighlight(bool Visible);

	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	virtual const FText GetPaletteCategory() override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

	/** The padding of the content and highlight slots: below the strip unless it overlaps. */
	FMargin GetMarginOverlap() const;
	/** The platform cursor in Geometry's local space. */
	FVector2D GetMouseLocalPos(const FGeometry& Geometry) const;

	FReply HandleMouseDown(const FGeometry& Geometry, const FPointerEvent& MouseEvent);
	FReply HandleMouseMove(const FGeometry& Geometry, const FPointerEvent& MouseEvent);
	FReply HandleMouseUp(const FGeometry& Geometry, const FPointerEvent& MouseEvent);

	bool bIsDragging = false;
	/** The cursor at the press, in the strip's local space. */
	FVector2D DragStartLocalPosition = FVector2D::ZeroVector;

	TSharedPtr<SOverlay> RootOverlay;
	TSharedPtr<SBox> ClickableZoneBox;
	TSharedPtr<SBorder> ClickableZoneBorder;
	TSharedPtr<SBorder> HighlightBorder;
	/** Slots of RootOverlay, known from the rebuild to the release of Slate resources. */
	SOverlay::FOverlaySlot* ContentSlot = nullptr;
	SOverlay::FOverlaySlot* HighlightSlot = nullptr;
};
