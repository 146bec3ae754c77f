#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "Styling/SlateBrush.h"
#include "Image.generated.h"

class SImage;
class UMaterialInterface;
class UTexture2D;

/** A brush (a texture, or a plain or rounded box) tinted by a colour. */
UCLASS()
class UMG_API UImage : public UWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	FSlateBrush Brush;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = Appearance)
	FLinearColor ColorAndOpacity = FLinearColor::White;

	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrush(const FSlateBrush& InBrush);
	/** Draws the texture; with bMatchSize the image takes the texture's size. */
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize = false);
	/** Draws the material (the headless painter shows the texture that feeds its base colour, or its flat colour). */
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushFromMaterial(UMaterialInterface* Material);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushResourceObject(UObject* ResourceObject);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetBrushTintColor(FSlateColor TintColor);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetColorAndOpacity(FLinearColor InColorAndOpacity);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetOpacity(float InOpacity);
	UFUNCTION(BlueprintCallable, Category = "Appearance")
	void SetDesiredSizeOverride(FVector2D DesiredSize);

	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;

protected:
	virtual TSharedRef<SWidget> RebuildWidget() override;

	TSharedPtr<SImage> MyImage;
	TOptional<FVector2D> DesiredSizeOverride;
};
