/*
 * Describes how one child sits in a vertical box. The layout values live here as properties and
 * outlast the Slate slot, to which the class keeps only a pointer.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Components/SlateWrapperTypes.h"
#include "Containers/EnumAsByte.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"
#include "Widgets/SBoxPanel.h"
#include "VerticalBoxSlot.generated.h"

/** A child of a vertical box: padding, size rule and alignment. */
UCLASS()
class UMG_API UVerticalBoxSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|VerticalBox Slot")
	FMargin Padding;
	/** Its content's size (automatic) or a share of what is left (fill); automatic by default. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|VerticalBox Slot")
	FSlateChildSize Size = FSlateChildSize(ESlateSizeRule::Automatic);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|VerticalBox Slot")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;
	/* Shows only when the slot is taller than its content, as it can be with a fill size; an
	   automatic slot is just as tall as the content needs. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|VerticalBox Slot")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;

	UFUNCTION(BlueprintCallable, Category = "Layout|VerticalBox Slot")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Layout|VerticalBox Slot")
	void SetSize(FSlateChildSize InSize);
	UFUNCTION(BlueprintCallable, Category = "Layout|VerticalBox Slot")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout|VerticalBox Slot")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	void BuildSlot(TSharedRef<SVerticalBox> InPanel);
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

private:
	/* Not owned and keeps nothing alive: it can be used only while the Slate slot it points to
	   exists, and it starts as null. */
	SVerticalBox::FSlotArguments* Slot = nullptr;
};
