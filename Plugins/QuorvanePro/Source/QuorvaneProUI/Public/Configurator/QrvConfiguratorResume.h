#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"
#include "QrvConfiguratorResume.generated.h"

class UQuorvaneVariantHandler;

/** The changes of one category of the summary. */
USTRUCT(BlueprintType)
struct QUORVANEPROUI_API FConfiguratorFilterValues
{
	GENERATED_BODY()

	/** The sub-category of the last change added to the category. */
	UPROPERTY(BlueprintReadWrite, Category = "ConfiguratorFilterValues")
	FName SubCat;

	/** The category's chosen products, in change-list order. */
	UPROPERTY(BlueprintReadWrite, Category = "ConfiguratorFilterValues")
	TArray<FQuorvaneConfigProduct> Product;
};

/** The summary of the visitor's choices: the variant handler's change list, handed to the Blueprint after each change. */
UCLASS(Abstract, EditInlineNew)
class QUORVANEPROUI_API UQrvConfiguratorResume : public UUserWidget
{
	GENERATED_BODY()

public:
	/** The change list ("Category.SubCategory" to product) after each change. */
	UFUNCTION(BlueprintCallable, BlueprintImplementableEvent, Category = "ConfiguratorResume")
	void OnConfiguratorChangesListUpdate(const TMap<FName, FQuorvaneConfigProduct>& ChangeList);

	/** The change list grouped by category, in order of first appearance. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorResume")
	TMap<FName, FConfiguratorFilterValues> FilterCatValues(const TMap<FName, FQuorvaneConfigProduct>& ChangeList);

	/** The parts of a key before and after its first "."; None for both when it has none. */
	UFUNCTION(BlueprintPure, Category = "ConfiguratorResume")
	void GetKeySplit(const FName& InKey, FName& OutCat, FName& OutSubCat);

protected:
	virtual void NativeOnInitialized() override;

	UFUNCTION()
	void Received_ConfigurationListChanged();

	UPROPERTY()
	TObjectPtr<UQuorvaneVariantHandler> VariantHandler;
};
