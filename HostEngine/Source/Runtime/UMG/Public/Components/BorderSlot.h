/*
 * Stores the padding and alignment of a border's content and applies them to the SBorder handed to
 * BuildSlot. A border has room for one content, so the slot refers to the whole SBorder instead of
 * a per-child Slate slot.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Containers/EnumAsByte.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/Layout/SBorder.h"
#include "BorderSlot.generated.h"

/** The content of a border: padding and alignment. */
UCLASS()
class UMG_API UBorderSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	/* Defaults to zero on all sides, unlike UBorder's own Padding of 4 and 2. Blueprints may write
	   this field directly, which changes the stored value without running SetPadding. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Border Slot")
	FMargin Padding;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Border Slot")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Border Slot")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	UFUNCTION(BlueprintCallable, Category = "Layout|Border Slot")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Layout|Border Slot")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout|Border Slot")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void BuildSlot(TSharedRef<SBorder> InPanel);
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

private:
	/* Weak, so the slot does not keep the border alive; pin it and check the result before each
	   use. */
	TWeakPtr<SBorder> Slot;
};
