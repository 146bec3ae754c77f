#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "FontIconDatatableRow.generated.h"

/** One icon of an icon font; the row name is the icon's name. */
USTRUCT(BlueprintType, meta = (ToolTip = "FONT ICON TYPES"))
struct QUORVANEPROUI_API FFontIconDatatableRow : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIconDatable")
	FString Label;

	/** The typefaces of the set's font that have the icon. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIconDatable")
	TArray<FName> Styles;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIconDatable")
	TArray<FName> Search;

	/** The text that draws the glyph in the set's font. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIconDatable")
	FString Unicode;
};
