#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Variant.generated.h"

class AActor;
class UTexture2D;
class UVariantObjectBinding;

/** One choice of a variant set: the values its bound actors take when it is switched on. */
UCLASS(BlueprintType, EditInlineNew, DefaultToInstanced)
class VARIANTMANAGERCONTENT_API UVariant : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintPure, Category = "Variant")
	FText GetDisplayText() const { return DisplayText; }

	UFUNCTION(BlueprintCallable, Category = "Variant")
	void SetDisplayText(const FText& NewDisplayText) { DisplayText = NewDisplayText; }

	/** Applies every captured value to its bound actor; bindings whose actor is missing are passed over. */
	UFUNCTION(BlueprintCallable, Category = "Variant")
	void SwitchOn();

	/** True when something is captured and every bound actor holds every captured value now. */
	UFUNCTION(BlueprintPure, Category = "Variant")
	bool IsActive();

	UFUNCTION(BlueprintPure, Category = "Variant")
	UTexture2D* GetThumbnail() const { return Thumbnail; }

	UFUNCTION(BlueprintCallable, Category = "Variant")
	void SetThumbnailFromTexture(UTexture2D* NewThumbnail) { Thumbnail = NewThumbnail; }

	UFUNCTION(BlueprintPure, Category = "Variant")
	int32 GetNumActors() const { return ObjectBindings.Num(); }

	/** The bound actor at the index; null for a bad index or an actor not in the world. */
	UFUNCTION(BlueprintPure, Category = "Variant")
	AActor* GetActor(int32 ActorIndex) const;

	/** Inserts the bindings at Index, or at the end for INDEX_NONE or an index past it. */
	void AddBindings(const TArray<UVariantObjectBinding*>& NewBindings, int32 Index = INDEX_NONE);
	const TArray<TObjectPtr<UVariantObjectBinding>>& GetBindings() const { return ObjectBindings; }

protected:
	UPROPERTY(EditAnywhere, Category = "Variant")
	FText DisplayText;

	UPROPERTY(EditAnywhere, Category = "Variant")
	TObjectPtr<UTexture2D> Thumbnail;

	UPROPERTY(EditAnywhere, Instanced, Category = "Variant")
	TArray<TObjectPtr<UVariantObjectBinding>> ObjectBindings;
};
