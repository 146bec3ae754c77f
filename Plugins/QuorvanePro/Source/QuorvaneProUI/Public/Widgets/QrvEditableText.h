#pragma once

#include "CoreMinimal.h"
#include "Components/EditableText.h"
#include "Styling/QuorvaneColorHandler.h"
#include "QrvEditableText.generated.h"

/** An editable single-line text in the project's style: a font schema and a colour handler. */
UCLASS()
class QUORVANEPROUI_API UQrvEditableText : public UEditableText
{
	GENERATED_BODY()

public:
	/** The font schema of the style configuration. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneText")
	FName FontStyle = TEXT("regular");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneText")
	FQuorvaneColorHandler ColorID = FQuorvaneColorHandler::TextColorHandler();

	/** Resolves the colour into the text style and the font schema into the font. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void UpdateStyle();

	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void SetColorByHandler(const FQuorvaneColorHandler& Color);

	UFUNCTION(BlueprintCallable, Category = "QuorvaneText")
	void SetFontStyleFromName(FName NewStyle);

	virtual void SynchronizeProperties() override;
	virtual const FText GetPaletteCategory() override;
};
