#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelVariantSets.generated.h"

class UVariantSet;

/** The variant sets of a level, an asset of its own that a level variant sets actor names. */
UCLASS(BlueprintType)
class VARIANTMANAGERCONTENT_API ULevelVariantSets : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "LevelVariantSets")
	int32 GetNumVariantSets() const { return VariantSets.Num(); }

	UFUNCTION(BlueprintPure, Category = "LevelVariantSets")
	UVariantSet* GetVariantSet(int32 VariantSetIndex) const;

	/** The first set whose display text is VariantSetName (ignoring case); null when there is none. */
	UFUNCTION(BlueprintPure, Category = "LevelVariantSets")
	UVariantSet* GetVariantSetByName(FString VariantSetName) const;

	/** Inserts the sets at Index, or at the end for INDEX_NONE or an index past it, and takes them over; nulls are left out. */
	void AddVariantSets(const TArray<UVariantSet*>& NewVariantSets, int32 Index = INDEX_NONE);
	const TArray<TObjectPtr<UVariantSet>>& GetVariantSets() const { return VariantSets; }

protected:
	UPROPERTY(EditAnywhere, Instanced, Category = "LevelVariantSets")
	TArray<TObjectPtr<UVariantSet>> VariantSets;
};
