#pragma once

#include "CoreMinimal.h"
#include "Fonts/SlateFontInfo.h"
#include "Styling/QuorvaneColorHandler.h"
#include "FontIconHandler.generated.h"

class UDataTable;

/** One icon as a widget names it: the style's icon-font set, the typeface in its font, the icon and its colour. */
USTRUCT(BlueprintType)
struct QUORVANEPROUI_API FFontIconHandler
{
	GENERATED_BODY()

	FFontIconHandler() = default;
	FFontIconHandler(const FName& InFontIconName, const FName& InIconStyle, const FName& InIconName);

	static FFontIconHandler GetDefaultConstruct() { return FFontIconHandler(); }

	/** The set's ID in the style's FontIconMap. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIconHandler")
	FName FontIconName = TEXT("FontAwesomeFree");

	/** The typeface within the set's font. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIconHandler")
	FName IconStyle = TEXT("Regular");

	/** The row of the set's icon table. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIconHandler")
	FName IconName = TEXT("thumbs-up");

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIconHandler")
	FQuorvaneColorHandler IconColor;

	/**
	 * The set's font at Size in the IconStyle typeface, and remembers the set's icon table for GetIconUnicode. A
	 * default font info, with the remembered table kept, without a UI subsystem or when the set has no font.
	 */
	FSlateFontInfo GenerateFontSlate(int32 Size) const;

	/**
	 * The glyph text of IconName in the table the last GenerateFontSlate remembered; "NO TABLE UNICODE" without a
	 * table and "NO ROW FOUND UNICODE" without that row, so that a wrong icon shows in the widget itself.
	 */
	FText GetIconUnicode() const;

private:
	/** The icon table of the last GenerateFontSlate; reflected only for the collector. */
	UPROPERTY()
	mutable TObjectPtr<UDataTable> TableUnicode;
};
