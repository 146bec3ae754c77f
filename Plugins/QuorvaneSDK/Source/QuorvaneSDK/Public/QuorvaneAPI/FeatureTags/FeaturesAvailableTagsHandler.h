#pragma once

#include "CoreMinimal.h"
#include "Dom/JsonObject.h"
#include "QuorvaneAPI/FeatureTags/TagContainerHandler.h"
#include "UObject/Object.h"
#include "UObject/ObjectPtr.h"
#include "FeaturesAvailableTagsHandler.generated.h"

/** The catalogue of feature-tag groups the service knows: the result of the feature-tag request. */
UCLASS(BlueprintType)
class QUORVANESDK_API UFeaturesAvailableTagsHandler : public UObject
{
	GENERATED_BODY()

public:
	/** From the reply's content object, whose own "content" array holds the groups; anything else gives no groups. */
	static UFeaturesAvailableTagsHandler* Create(const TSharedPtr<FJsonObject>& JsonObject);
	static UFeaturesAvailableTagsHandler* Create(const TArray<UTagContainerHandler*>& InCategoryTagContainer);

	UFUNCTION(BlueprintPure, Category = "Quorvane|FeatureAvailableHanlder")
	TArray<UTagContainerHandler*> GetContainersList() const;

	/** The items of the first group whose context is Category, ignoring case; empty when none is. */
	UFUNCTION(BlueprintPure, Category = "Quorvane|FeatureAvailableHanlder")
	TArray<FString> GetTagsFromCategory(const FString& Category) const;

protected:
	UPROPERTY()
	TArray<TObjectPtr<UTagContainerHandler>> CategoryTagContainer;
};
