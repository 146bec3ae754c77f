#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPath.h"
#include "VariantObjectBinding.generated.h"

class UPropertyValue;

/** An actor of the level a variant drives, with the property values captured for it. */
UCLASS(BlueprintType, EditInlineNew, DefaultToInstanced)
class VARIANTMANAGERCONTENT_API UVariantObjectBinding : public UObject
{
	GENERATED_BODY()

public:
	void SetObject(UObject* InObject);
	/**
	 * The bound object: the object at the path when it is loaded, otherwise the actor of that name in the world
	 * variants play in (a game or play-in-editor world first, the editor's world otherwise). Null when neither exists.
	 */
	UObject* GetObject() const;
	const FSoftObjectPath& GetObjectPath() const { return ObjectPtr; }

	UFUNCTION(BlueprintPure, Category = "VariantObjectBinding")
	FText GetDisplayText() const;

	void AddCapturedProperties(const TArray<UPropertyValue*>& Properties);
	const TArray<TObjectPtr<UPropertyValue>>& GetCapturedProperties() const { return CapturedProperties; }

protected:
	UPROPERTY(EditAnywhere, Category = "VariantObjectBinding")
	FSoftObjectPath ObjectPtr;

	UPROPERTY(EditAnywhere, Instanced, Category = "VariantObjectBinding")
	TArray<TObjectPtr<UPropertyValue>> CapturedProperties;
};
