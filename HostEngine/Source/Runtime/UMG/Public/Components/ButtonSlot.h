/*
 * Stores the padding and alignment of a button's content and applies them to the SButton handed to
 * BuildSlot. As with a border, there is one content, so the slot refers to the button itself.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Containers/EnumAsByte.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/Input/SButton.h"
#include "ButtonSlot.generated.h"

/** The content of a button: padding and alignment. */
UCLASS()
class UMG_API UButtonSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Button Slot")
	FMargin Padding;
	/* Content is centred at its own size by default, whereas a border slot defaults to filling the
	   space; changing this default would stretch the labels of buttons that don't set an
	   alignment. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Button Slot")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Center;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Button Slot")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Center;

	UFUNCTION(BlueprintCallable, Category = "Layout|Button Slot")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Layout|Button Slot")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout|Button Slot")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void BuildSlot(TSharedRef<SButton> InPanel);
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

private:
	/* Weak, so the slot does not prolong the button's life; pin it and check the result before
	   each use. */
	TWeakPtr<SButton> Slot;
};
