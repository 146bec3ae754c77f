#pragma once

#include "CoreMinimal.h"
#include "Components/TextBlock.h"
#include "Styling/QuorvaneColorHandler.h"
#include "QrvText.generated.h"

class UQrvButton;

/** A text block in the project's style: a font schema and a colour handler, resolved whenever it restyles. */
UCLASS()
class QUORVANEPROUI_API UQrvText : public UTextBlock
{
	GENERATED_BODY()

public:
	/** The font schema of the style configuration. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneText")
	FName FontStyle = TEXT("regular");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneText")
	FQuorvaneColorHandler ColorText = FQuorvaneColorHandler::TextColorHandler();

	/** Resolves the colour (its contrast variant while in contrast) and the font schema, and shows them. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void UpdateStyle();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void SetColorByHandler(const FQuorvaneColorHandler& InColorHandler);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void SetFontStyleFromName(FName NewStyle);

	/** Shows the contrast colour while bContrast holds. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void SetContrast(bool bContrast);

	/** Sets the contrast state to the opposite of the colour handler's own contrast flag (not of the current state). */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void ToggleContrast();

	/** Follows the button's selection with the contrast colour; binding the same button again adds nothing. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void BindOnButtonSelectionContras(UQrvButton* Button);

	virtual void SynchronizeProperties() override;
	virtual void ReleaseSlateResources(bool bReleaseChildren) override;
	virtual const FText GetPaletteCategory() override;

protected:
	UFUNCTION()
	void ReceivedButtonChangeState(UQrvButton* Button, bool bSelected);

private:
	bool bContrastActive = false;
};
