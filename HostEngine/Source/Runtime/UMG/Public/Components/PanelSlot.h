#pragma once

#include "CoreMinimal.h"
#include "Components/Visual.h"
#include "PanelSlot.generated.h"

class UPanelWidget;
class UWidget;

/**
 * Where a child sits in its panel (padding, alignment, anchors... by panel); it pushes them onto the Slate slot. A
 * panel without layout of its own for its one child (a named slot) holds it in this plain slot.
 */
UCLASS(BlueprintType)
class UMG_API UPanelSlot : public UVisual
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UPanelWidget> Parent;

	UPROPERTY()
	TObjectPtr<UWidget> Content;

	/** Pushes the slot's properties onto the Slate slot, once built. */
	virtual void SynchronizeProperties() {}
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
};
