#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "InputMappingContext.generated.h"

/** A set of key-to-action mappings that a player's input subsystem applies with a priority. Content holds them. */
UCLASS(BlueprintType)
class ENHANCEDINPUT_API UInputMappingContext : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Description")
	FText ContextDescription;
};
