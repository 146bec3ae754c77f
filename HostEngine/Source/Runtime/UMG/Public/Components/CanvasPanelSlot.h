#pragma once

#include "CoreMinimal.h"
#include "Components/PanelSlot.h"
#include "Layout/Anchors.h"
#include "Layout/Margin.h"
#include "Widgets/SCanvas.h"
#include "CanvasPanelSlot.generated.h"

/** Where a canvas child is: offsets from its anchors, and the point of it (alignment) that the offsets place. */
USTRUCT(BlueprintType)
struct UMG_API FAnchorData
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = AnchorData)
	FMargin Offsets = FMargin(0.f, 0.f, 100.f, 30.f);
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = AnchorData)
	FAnchors Anchors;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = AnchorData)
	FVector2D Alignment = FVector2D(0.0, 0.0);
};

/** A child of a canvas panel: anchors, offsets, alignment, whether it takes its content's size, and its z-order. */
UCLASS()
class UMG_API UCanvasPanelSlot : public UPanelSlot
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Canvas Slot")
	FAnchorData LayoutData;
	/** The child takes its desired size; the offsets' right and bottom are ignored. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Canvas Slot")
	bool bAutoSize = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Layout|Canvas Slot")
	int32 ZOrder = 0;

	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetLayout(const FAnchorData& InLayoutData);
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetPosition(FVector2D InPosition);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Layout|Canvas Slot")
	FVector2D GetPosition() const { return FVector2D(LayoutData.Offsets.Left, LayoutData.Offsets.Top); }
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetSize(FVector2D InSize);
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "Layout|Canvas Slot")
	FVector2D GetSize() const { return FVector2D(LayoutData.Offsets.Right, LayoutData.Offsets.Bottom); }
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetOffsets(FMargin InOffset);
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetAnchors(FAnchors InAnchors);
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetAlignment(FVector2D InAlignment);
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetAutoSize(bool InbAutoSize);
	UFUNCTION(BlueprintCallable, Category = "Layout|Canvas Slot")
	void SetZOrder(int32 InZOrder);

	void BuildSlot(TSharedRef<SConstraintCanvas> Canvas);
	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

private:
	SConstraintCanvas::FSlot* Slot = nullptr;
};
