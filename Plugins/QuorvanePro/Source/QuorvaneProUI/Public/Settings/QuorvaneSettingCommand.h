#pragma once

#include "CoreMinimal.h"
#include "Settings/QuorvaneSettingItem.h"
#include "QuorvaneSettingCommand.generated.h"

/** A setting item for the render screen percentage, which changes at once through the console. */
UCLASS(Abstract)
class QUORVANEPROUI_API UQuorvaneSettingCommand : public UQuorvaneSettingItem
{
	GENERATED_BODY()

public:
	/** The console variable "r.ScreenPercentage"; -1 when the console has no such variable. */
	UFUNCTION(BlueprintCallable, BlueprintPure, Category = "QuorvaneSettingCommand")
	float GetScreenPercentageValue() const;

	/**
	 * Runs "r.ScreenPercentage <value>" with the value truncated towards zero; a value that is not a number, or
	 * beyond the integer range, is ignored or clamped to it.
	 */
	UFUNCTION(BlueprintCallable, Category = "QuorvaneSettingCommand")
	void SetScreenPercentageValue(float InValue);
};
