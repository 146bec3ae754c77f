#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "EnhancedActionKeyMapping.generated.h"

class UInputAction;
class UInputModifier;
class UInputTrigger;

/** One key of a mapping context and the action it drives, with the triggers and modifiers of this mapping. */
USTRUCT(BlueprintType)
struct ENHANCEDINPUT_API FEnhancedActionKeyMapping
{
	GENERATED_BODY()

	FEnhancedActionKeyMapping() = default;
	FEnhancedActionKeyMapping(UInputAction* InAction, const FKey InKey) : Action(InAction), Key(InKey) {}

	/** With none, the action triggers while the key's value is not zero. */
	UPROPERTY(EditAnywhere, Instanced, BlueprintReadWrite, Category = "Input")
	TArray<TObjectPtr<UInputTrigger>> Triggers;

	UPROPERTY(EditAnywhere, Instanced, BlueprintReadWrite, Category = "Input")
	TArray<TObjectPtr<UInputModifier>> Modifiers;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	TObjectPtr<UInputAction> Action;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Input")
	FKey Key;
};
