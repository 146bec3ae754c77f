#pragma once

#include "CoreMinimal.h"
#include "Engine/DataTable.h"
#include "FontIconData.generated.h"

/** One icon-font set of the style: the font the glyphs are drawn in, and the table of its icons by name. */
USTRUCT(BlueprintType)
struct QUORVANEPROUI_API FFontIconData : public FTableRowBase
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIcon", meta = (AllowedClasses = "/Script/Engine.Font"))
	TObjectPtr<const UObject> FontIcon;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "FontIcon", meta = (RequiredAssetDataTags = "RowStructure=/Script/QuorvaneProUI.FontIconDatatableRow"))
	TObjectPtr<UDataTable> FontIconList;

	/** The names of the faces of the font's default typeface, in order; empty without a font asset. */
	TArray<FName> GetFontTypeface() const;
};
