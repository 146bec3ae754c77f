/*
 * Stores the padding and alignment of a size box's child and applies them to the box itself, since
 * a Slate box has a single child and carries that child's layout. BuildSlot receives the box,
 * after which the stored values can reach it.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Containers/EnumAsByte.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/Layout/SBox.h"
#include "SizeBoxSlot.generated.h"

/** The content of a size box: padding and alignment. */
UCLASS()
class UMG_API USizeBoxSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|SizeBox Slot")
	FMargin Padding;
	/* Fill makes the content take the box's whole size, so an override is visible on the child;
	   other alignments leave it at its own size inside the box. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|SizeBox Slot")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|SizeBox Slot")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	UFUNCTION(BlueprintCallable, Category = "Layout|SizeBox Slot")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Layout|SizeBox Slot")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout|SizeBox Slot")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void BuildSlot(TSharedRef<SBox> InPanel);
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

private:
	/* Weak, so this slot never keeps the box alive; it must be pinned and checked before each use. */
	TWeakPtr<SBox> Slot;
};
