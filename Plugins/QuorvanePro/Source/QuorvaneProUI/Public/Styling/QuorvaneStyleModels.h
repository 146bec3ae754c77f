#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Styling/QuorvaneWidgetStyles.h"
#include "QuorvaneStyleModels.generated.h"

class UBorder;
class UButton;
class UTextBlock;

/** Applies the project's style to the engine's own borders, buttons and text blocks. */
UCLASS()
class QUORVANEPROUI_API UQuorvaneStyleModels : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * The style's font at the size and typeface of that schema; a schema the style lacks (or no style) gives the
	 * style's font at 18 points without a typeface.
	 */
	UFUNCTION(BlueprintPure, Category = "QuorvaneStyleModels")
	static FSlateFontInfo GetFontInfoFromFontSchema(FName FontSchemaName);

	/** Gives the border a rounded brush of the style's colour and corners. Does nothing without a border. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneStyleModels")
	static void SetQuorvaneBorderStyle(UBorder* Widget, FQuorvaneBorderStyle Schema);

	/**
	 * Gives the button one rounded brush of the style for its four states, and that brush's colour as its four
	 * foreground colours. Does nothing without a button.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneStyleModels")
	static void SetQuorvaneButtonStyle(UButton* Button, FQuorvaneBorderStyle Schema);

	/** Gives the text block the style's colour and, when the schema's font is set, its font. Does nothing without a text block. */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneStyleModels")
	static void SetQuorvaneTextStyle(UTextBlock* Widget, FQuorvaneTextStyle Schema);
};
