/*
 * Wraps a single-content Slate border in a UObject whose reflected properties hold the look and
 * layout. The properties exist independently of the Slate widget: RebuildWidget supplies that
 * widget, SynchronizeProperties is the hook that carries the stored values to it, and
 * ReleaseSlateResources is where the reference is let go. Content arrives through a slot object,
 * whose class GetSlotClass names and whose coming and going the two OnSlot hooks receive.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/ContentWidget.h"
#include "Containers/EnumAsByte.h"
#include "Layout/Margin.h"
#include "Styling/SlateBrush.h"
#include "Types/SlateEnums.h"
#include "Border.generated.h"

class SBorder;
class UTexture2D;

/** Its content over a background brush, with padding and alignment. */
UCLASS()
class UMG_API UBorder : public UContentWidget
{
	GENERATED_BODY()

public:
	UBorder();

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	TEnumAsByte<EHorizontalAlignment> HorizontalAlignment = HAlign_Fill;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	TEnumAsByte<EVerticalAlignment> VerticalAlignment = VAlign_Fill;
	/* The two-argument margin is horizontal, then vertical: 4 on the left and right, 2 on the top
	   and bottom. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	FMargin Padding = FMargin(4.f, 2.f);
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Content")
	FLinearColor ContentColorAndOpacity = FLinearColor::White;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FSlateBrush Background;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Appearance")
	FLinearColor BrushColor = FLinearColor::White;

	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrush(const FSlateBrush& InBrush);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushColor(FLinearColor InBrushColor);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushFromTexture(UTexture2D* Texture);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetContentColorAndOpacity(FLinearColor InContentColorAndOpacity);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetPadding(FMargin InPadding);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetVerticalAlignment(EVerticalAlignment InVerticalAlignment);

	/* Empty while no Slate border is held, so test the result before using it. */
	TSharedPtr<SBorder> GetSlateBorder() const { return MyBorder; }
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;
	virtual UClass* GetSlotClass() const override;
	virtual void OnSlotAdded(UPanelSlot* InSlot) override;
	virtual void OnSlotRemoved(UPanelSlot* InSlot) override;

	/* A shared reference that keeps the Slate border alive as long as it is set; UBorderSlot holds
	   the same kind of widget only weakly. */
	TSharedPtr<SBorder> MyBorder;
};
