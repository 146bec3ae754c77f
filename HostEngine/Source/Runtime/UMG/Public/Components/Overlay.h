/*
 * Exposes a Slate overlay as a UMG panel. Slot order in the base class decides the stacking, and
 * the added and removed hooks let an already built overlay follow that list.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "Overlay.generated.h"

class SOverlay;
class UOverlaySlot;

/** Children stacked over each other, later ones on top. */
UCLASS()
class UMG_API UOverlay : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Widget")
	UOverlaySlot* AddChildToOverlay(UWidget* Content);

	TSharedPtr<SOverlay> GetSlateWidget() const { return MyPanel; }
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual UClass* GetSlotClass() const override;
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;

	/* Shared with whoever calls GetSlateWidget; a copy kept there prolongs the Slate overlay's
	   life beyond this widget's release. */
	TSharedPtr<SOverlay> MyPanel;
};
