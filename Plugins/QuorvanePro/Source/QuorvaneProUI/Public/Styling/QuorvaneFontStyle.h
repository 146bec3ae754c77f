#pragma once

#include "CoreMinimal.h"
#include "QuorvaneFontStyle.generated.h"

/** One font schema: a size and the typeface of the style's font to draw it in. */
USTRUCT(BlueprintType, meta = (ToolTip = "FONT TYPES"))
struct QUORVANEPROUI_API FQuorvaneFontSize
{
	GENERATED_BODY()

	FQuorvaneFontSize() = default;
	FQuorvaneFontSize(int32 InFontSize, const FName& InTypeface) : FontSize(InFontSize), Typeface(InTypeface) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneFontSize", meta = (ClampMin = "1"))
	int32 FontSize = 21;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneFontSize")
	FName Typeface = TEXT("regular");
};

/** The style's font and its schemas by name ("h1", "regular", "small"...). */
USTRUCT(BlueprintType)
struct QUORVANEPROUI_API FQuorvaneFontStyle
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneFontSchema", meta = (AllowedClasses = "/Script/Engine.Font"))
	TObjectPtr<const UObject> Font;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneFontSchema")
	TMap<FName, FQuorvaneFontSize> FontSizing;
};
