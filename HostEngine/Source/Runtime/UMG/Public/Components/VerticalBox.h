/*
 * Wraps a Slate vertical box as a panel widget, with overridden hooks that build it, let it go and
 * react to slots added or removed.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelWidget.h"
#include "VerticalBox.generated.h"

class SVerticalBox;
class UVerticalBoxSlot;

/** Children in a column. */
UCLASS()
class UMG_API UVerticalBox : public UPanelWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Widget")
	UVerticalBoxSlot* AddChildToVerticalBox(UWidget* Content);

	TSharedPtr<SVerticalBox> GetSlateWidget() const { return MyPanel; }
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual UClass* GetSlotClass() const override;
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;

	/* A shared pointer, unlike the base's weak one, so it keeps the Slate panel alive while set. */
	TSharedPtr<SVerticalBox> MyPanel;
};
