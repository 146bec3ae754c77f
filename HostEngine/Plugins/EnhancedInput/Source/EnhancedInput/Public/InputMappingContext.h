#pragma once

#include "CoreMinimal.h"
#include "EnhancedActionKeyMapping.h"
#include "Engine/DataAsset.h"
#include "InputMappingContext.generated.h"

/** A set of key mappings, in order, that a player's Enhanced Input subsystem applies at a priority; content makes them. */
UCLASS(BlueprintType)
class ENHANCEDINPUT_API UInputMappingContext : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Description")
	FText ContextDescription;

	const TArray<FEnhancedActionKeyMapping>& GetMappings() const { return Mappings; }

	/** Adds a mapping of the key to the action at the end. */
	FEnhancedActionKeyMapping& MapKey(UInputAction* Action, FKey ToKey);
	void UnmapAll() { Mappings.Empty(); }

protected:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mappings")
	TArray<FEnhancedActionKeyMapping> Mappings;
};
