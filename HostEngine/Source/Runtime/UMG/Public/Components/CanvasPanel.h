/*
 * Wraps a Slate constraint canvas that can hold many children, each with its own UCanvasPanelSlot
 * for anchors, offsets and z-order. RebuildWidget supplies the canvas, and the OnSlot hooks
 * receive children added or removed.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "CanvasPanel.generated.h"

class SConstraintCanvas;
class UCanvasPanelSlot;

/** Children placed by anchors and offsets, the usual root of a screen. */
UCLASS()
class UMG_API UCanvasPanel : public UPanelWidget
{
	GENERATED_BODY()

public:
	/* Returns the slot already typed for canvas layout, so the caller can position the child
	   without a cast. */
	UFUNCTION(BlueprintCallable, Category = "Widget|Panel")
	UCanvasPanelSlot* AddChildToCanvas(UWidget* Content);

	TSharedPtr<SConstraintCanvas> GetCanvasWidget() const { return MyCanvas; }
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual UClass* GetSlotClass() const override;
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;

	TSharedPtr<SConstraintCanvas> MyCanvas;
};
