/*
 * Exposes a Slate row as a UMG panel: the base class keeps the list of slots, and the added and
 * removed hooks let an already built row follow changes to that list.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "HorizontalBox.generated.h"

class SHorizontalBox;
class UHorizontalBoxSlot;

/** Children in a row. */
UCLASS()
class UMG_API UHorizontalBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Widget")
	UHorizontalBoxSlot* AddChildToHorizontalBox(UWidget* Content);

	TSharedPtr<SHorizontalBox> GetSlateWidget() const { return MyPanel; }
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual UClass* GetSlotClass() const override;
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;

	/* Empty until the row is built, so callers of GetSlateWidget must check it. */
	TSharedPtr<SHorizontalBox> MyPanel;
};
