/*
 * Stores one overlay child's layout in properties that outlast the Slate widgets, and reaches the
 * live Slate slot through a pointer that BuildSlot's panel supplies. The SOverlay header is
 * included in full because a nested type cannot be forward declared.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Containers/EnumAsByte.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/SOverlay.h"
#include "OverlaySlot.generated.h"

/** A child of an overlay: padding and alignment within the whole area. */
UCLASS()
class UMG_API UOverlaySlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Overlay Slot")
	FMargin Padding;
	/* Left and top keep a child at its own size in the corner; HAlign_Fill and VAlign_Fill are
	   needed to stretch it over the area. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Overlay Slot")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Left;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Overlay Slot")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Top;

	UFUNCTION(BlueprintCallable, Category = "Layout|Overlay Slot")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Layout|Overlay Slot")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout|Overlay Slot")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void BuildSlot(TSharedRef<SOverlay> InPanel);
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

private:
	/* Does not own the Slate slot: it is null before building, and valid only while the overlay
	   holding that slot lives. */
	SOverlay::FOverlaySlot* Slot = nullptr;
};
