#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "VariantSet.generated.h"

class UTexture2D;
class UVariant;

/** A named group of variants, of which one is meant to be on at a time. */
UCLASS(BlueprintType, EditInlineNew, DefaultToInstanced)
class VARIANTMANAGERCONTENT_API UVariantSet : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "VariantSet")
	FText GetDisplayText() const { return DisplayText; }

	UFUNCTION(BlueprintCallable, Category = "VariantSet")
	void SetDisplayText(const FText& NewDisplayText) { DisplayText = NewDisplayText; }

	UFUNCTION(BlueprintPure, Category = "VariantSet")
	int32 GetNumVariants() const { return Variants.Num(); }

	UFUNCTION(BlueprintPure, Category = "VariantSet")
	UVariant* GetVariant(int32 VariantIndex) const;

	/** The first variant whose display text is VariantName (ignoring case); null when there is none. */
	UFUNCTION(BlueprintPure, Category = "VariantSet")
	UVariant* GetVariantByName(FString VariantName) const;

	UFUNCTION(BlueprintPure, Category = "VariantSet")
	UTexture2D* GetThumbnail() const { return Thumbnail; }

	UFUNCTION(BlueprintCallable, Category = "VariantSet")
	void SetThumbnailFromTexture(UTexture2D* NewThumbnail) { Thumbnail = NewThumbnail; }

	/** Inserts the variants at Index, or at the end for INDEX_NONE or an index past it, and takes them over; nulls are left out. */
	void AddVariants(const TArray<UVariant*>& NewVariants, int32 Index = INDEX_NONE);
	const TArray<TObjectPtr<UVariant>>& GetVariants() const { return Variants; }

protected:
	UPROPERTY(EditAnywhere, Category = "VariantSet")
	FText DisplayText;

	UPROPERTY(EditAnywhere, Category = "VariantSet")
	TObjectPtr<UTexture2D> Thumbnail;

	UPROPERTY(EditAnywhere, Instanced, Category = "VariantSet")
	TArray<TObjectPtr<UVariant>> Variants;
};
