#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/SoftObjectPath.h"
#include "LevelVariantSetsActor.generated.h"

class ULevelVariantSets;

/** Places a level variant sets asset in a level, so that play can switch its variants. */
UCLASS(BlueprintType)
class VARIANTMANAGERCONTENT_API ALevelVariantSetsActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelVariantSetsActor(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

	/** The asset, loading it first when bLoad is true; otherwise only if it is already loaded. */
	UFUNCTION(BlueprintCallable, Category = "LevelVariantSets")
	ULevelVariantSets* GetLevelVariantSets(bool bLoad = false);

	UFUNCTION(BlueprintCallable, Category = "LevelVariantSets")
	void SetLevelVariantSets(ULevelVariantSets* InVariantSets);

	/** Switches on the variant of the set, both found by display text; false when either is missing. */
	UFUNCTION(BlueprintCallable, Category = "LevelVariantSets")
	bool SwitchOnVariantByName(FString VariantSetName, FString VariantName);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelVariantSets", meta = (AllowedClasses = "/Script/VariantManagerContent.LevelVariantSets"))
	FSoftObjectPath LevelVariantSets;
};
