#pragma once

#include "CoreMinimal.h"
#include "Containers/EnumAsByte.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetTextLibrary.generated.h"

/** How a number is rounded to the digits a text shows. */
UENUM(BlueprintType)
enum ERoundingMode : int
{
	/** To the nearest digit; halves go to the even one. */
	HalfToEven,
	/** To the nearest digit; halves go away from zero. */
	HalfFromZero,
	/** To the nearest digit; halves go towards zero. */
	HalfToZero,
	FromZero,
	ToZero,
	ToNegativeInfinity,
	ToPositiveInfinity,
};

/** Texts for Blueprints: numbers shown as texts, and tests on texts. */
UCLASS()
class ENGINE_API UKismetTextLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	/**
	 * The number as a text: rounded to at most MaximumFractionalDigits and padded to at least MinimumFractionalDigits,
	 * with at least MinimumIntegralDigits (and only the last MaximumIntegralDigits) before the point, a sign for
	 * positive numbers with bAlwaysSign, and thousands separated by "," with bUseGrouping.
	 */
	UFUNCTION(BlueprintPure, meta = (DisplayName = "To Text (Float)", AdvancedDisplay = "1"), Category = "Utilities|Text")
	static FText Conv_DoubleToText(double Value, TEnumAsByte<ERoundingMode> RoundingMode, bool bAlwaysSign = false, bool bUseGrouping = true,
		int32 MinimumIntegralDigits = 1, int32 MaximumIntegralDigits = 324, int32 MinimumFractionalDigits = 0, int32 MaximumFractionalDigits = 3);

	UFUNCTION(BlueprintPure, meta = (DisplayName = "Is Empty"), Category = "Utilities|Text")
	static bool TextIsEmpty(const FText& InText);
};
