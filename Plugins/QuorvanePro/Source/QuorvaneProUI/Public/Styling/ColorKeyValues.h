#pragma once

#include "CoreMinimal.h"
#include "ColorKeyValues.generated.h"

/** A colour style: the colour a widget shows normally, and the one it shows in contrast (selected, hovered...). */
USTRUCT(BlueprintType)
struct QUORVANEPROUI_API FColorKeyValues
{
	GENERATED_BODY()

	FColorKeyValues() = default;
	FColorKeyValues(const FLinearColor& InRegularColor, const FLinearColor& InContrastColor) : RegularColor(InRegularColor), ContrastColor(InContrastColor) {}

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorKeyValues")
	FLinearColor RegularColor = FLinearColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ColorKeyValues")
	FLinearColor ContrastColor = FLinearColor::White;
};
