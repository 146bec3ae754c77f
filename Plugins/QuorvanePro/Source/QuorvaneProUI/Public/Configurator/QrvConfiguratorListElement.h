#pragma once

#include "CoreMinimal.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"
#include "UObject/Object.h"
#include "QrvConfiguratorListElement.generated.h"

class UQuorvaneVariantHandler;
class UTexture2D;

/** The level of the configurator an element of the list stands for. */
UENUM(BlueprintType)
enum class EConfiguratorListElementType : uint8
{
	ECLET_Category = 0 UMETA(DisplayName = "Category"),
	ECLET_SubCategory = 1 UMETA(DisplayName = "SubCategory"),
	ECLET_Product = 2 UMETA(DisplayName = "Product"),
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FOnVariantProductChange, int32, NewIndexVariant);

/** One row of the configurator list: a category, sub-category or product with what its row widget needs. */
UCLASS(BlueprintType, NotBlueprintable, meta = (ToolTip = "Payload para construir los items de la lista del configurador obteniendo el display text y el thumbnail."))
class QUORVANEPROUI_API UQrvConfiguratorListElement : public UObject
{
	GENERATED_BODY()

public:
	/** The item; its ItemID is the category, sub-category or variant name. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfiguratorListElement")
	FQuorvaneItemOverrideData ItemData;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfiguratorListElement")
	EConfiguratorListElementType ConfiguratorElementType = EConfiguratorListElementType::ECLET_Category;

	/** On product elements made for a sub-category: the handler's variant changed, with its index in the sub-category (-1 for none). */
	UPROPERTY(BlueprintAssignable, Category = "ConfiguratorListElement")
	FOnVariantProductChange OnVariantProductChange;

	UPROPERTY(BlueprintReadOnly, Category = "QrvConfiguratorListElement")
	TObjectPtr<UQuorvaneVariantHandler> VariantHandler;

	/** The first of InItems whose product is selected; none when none is. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorListElement")
	UQrvConfiguratorListElement* CheckForSelectedItem(TArray<UQrvConfiguratorListElement*> InItems);

	/**
	 * On a sub-category element: selects the sub-category and returns one element per product, each following the
	 * handler's variant changes; SelectedElement becomes the last one whose product is selected. Empty otherwise.
	 */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorListElement")
	TArray<UQrvConfiguratorListElement*> GenerateProductListElementsFromSubCategory(UQrvConfiguratorListElement*& SelectedElement);

	/** The configurator's record of this product; false for other elements or without a handler. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorListElement")
	bool GetProductDataFromVariant(FQuorvaneConfigProduct& OutProduct);

	/** The image the item override names (a texture or material), loaded now; none when unset or missing. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorListElement")
	UObject* GetThumbnailFromOverride();

	/** The level variant's thumbnail of this product; none for other elements or without a handler. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorListElement")
	UTexture2D* GetThumbnailFromVariant();

	/** With the configurator loaded and the product in it: whether it is in the change list; otherwise IsVariantSelected. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorListElement")
	bool IsProductSelected();

	/** Whether this product's variant was the active one when the element was made. */
	UFUNCTION(BlueprintPure, Category = "ConfiguratorListElement")
	bool IsVariantSelected() const;

	/** Applies the element's choice: a category or sub-category is selected, a product switched on in the level. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorListElement")
	void SetItemHasSelected();

	UFUNCTION()
	void Received_VariantProductChange();

	/** An element of the transient package. */
	static UQrvConfiguratorListElement* Create(const FQuorvaneItemOverrideData& InItemData, EConfiguratorListElementType InType, UQuorvaneVariantHandler* InHandler);

private:
	UPROPERTY()
	FName VariantActivated;
};
