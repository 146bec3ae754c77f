#pragma once

#include "CoreMinimal.h"
#include "Components/TextBlock.h"
#include "FontIcons/FontIconHandler.h"
#include "QrvFontIcon.generated.h"

class UQrvButton;

/** One glyph of an icon font of the project's style, with other icons for contrast (selection) and hover. */
UCLASS()
class QUORVANEPROUI_API UQrvFontIcon : public UTextBlock
{
	GENERATED_BODY()

public:
	UQrvFontIcon();

	/** The glyph's font size. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvFontIcon")
	int32 IconSize = 20;

	/** Shows IconContrast instead of IconStyling. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvFontIcon")
	bool bUseContrast = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvFontIcon")
	FFontIconHandler IconStyling;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvFontIcon")
	FFontIconHandler IconContrast;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QrvFontIcon")
	FFontIconHandler IconHover;

	UFUNCTION(BlueprintCallable, Category = "QrvFontIcon")
	void SetIconByHandler(const FFontIconHandler& FontIcon);

	UFUNCTION(BlueprintCallable, Category = "QrvFontIcon")
	void SetContrastIconByHandler(const FFontIconHandler& FontIcon);

	/** The colour of the regular icon. */
	UFUNCTION(BlueprintCallable, Category = "QrvFontIcon")
	void SetColorByHandler(const FQuorvaneColorHandler& Color);

	/** The colour of the contrast icon. */
	UFUNCTION(BlueprintCallable, Category = "QrvFontIcon")
	void SetColorContrastByHandler(const FQuorvaneColorHandler& Color);

	UFUNCTION(BlueprintCallable, Category = "QrvFontIcon")
	void SetIconSize(int32 NewSize);

	UFUNCTION(BlueprintCallable, Category = "QrvFontIcon")
	void SetContrast(bool bContrast);

	UFUNCTION(BlueprintCallable, Category = "QrvFontIcon")
	void ToggleContras();

	/** Shows IconHover, ahead of the contrast icon, while bHover holds. */
	UFUNCTION(BlueprintCallable, Category = "QrvFontIcon")
	void SetHover(bool bHover);

	/** Follows the button's selection with the contrast icon; binding the same button again adds nothing. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void BindOnButtonSelectionContras(UQrvButton* Button);

	/** The icon shown now: hover, else contrast, else regular. */
	FFontIconHandler& GetIconStyle();
	/** Names another icon of the regular icon's set; shown at the next synchronisation. */
	void SetIconByName(const FName& IconName);

	virtual void SynchronizeProperties() override;
#if WITH_EDITOR
	virtual void PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent) override;
#endif
	virtual const FText GetPaletteCategory() override;

protected:
	UFUNCTION()
	void ReceivedButtonChangeState(UQrvButton* Button, bool bSelected);

private:
	bool bHoverActive = false;
};
