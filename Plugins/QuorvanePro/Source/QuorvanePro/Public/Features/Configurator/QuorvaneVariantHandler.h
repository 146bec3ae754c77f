#pragma once

#include "CoreMinimal.h"
#include "Features/Configurator/QuorvaneConfiguratorDataAsset.h"
#include "UObject/Object.h"
#include "QuorvaneVariantHandler.generated.h"

class AQuorvaneLevelVariantSetsActor;
class ULevelVariantSets;
class UTexture2D;
class UVariantSet;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnVariantChangeNotification);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnConfigurationChangesListUpdated);

/**
 * The configurator menu of a level: its variant sets read as categories ("Room"), sub-categories ("Group", from the
 * set's "Room.Group" display text) and variants (products). Applies the visitor's choices in the level, records them
 * in the configurator data asset and serves display overrides, products and prices.
 */
UCLASS(BlueprintType, NotBlueprintable)
class QUORVANEPRO_API UQuorvaneVariantHandler : public UObject
{
	GENERATED_BODY()

public:
	/** When true every change of the list is sent to the database at once; when false sending is left to SendConfiguratorList. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneVariantHandler", meta = (ToolTip = "When true, every change of the list is sent to the database at once; when false, sending is left to SendConfiguratorList"))
	bool bSendDataOnChange = true;

	UPROPERTY(BlueprintAssignable)
	FOnVariantChangeNotification OnVariantChangeNotification;

	UPROPERTY(BlueprintAssignable)
	FOnConfigurationChangesListUpdated OnConfigurationChangesListUpdated;

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	bool InitializedVariantSet(AQuorvaneLevelVariantSetsActor* OwnerVariant);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	void SetCategory(const FName& Category);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	void SetSubCategory(const FName& SubCategory);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	bool SetVariant(const FName& Variant, bool bApply = false);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	bool ApplyVariantOption();

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	void ClearSelections();

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	FName GetSelectedCategoryName() const { return SelectedCategory; }

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	FName GetSelectedSubCategoryName() const { return SelectedSubCategory; }

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	FName GetSelectedProductName() const { return SelectedVariant; }

	UFUNCTION(BlueprintPure, Category = "VariantHandler", meta = (ToolTip = "Return all selected values"))
	void GetVariantSelectionData(FName& Category, FName& SubCategory, FName& Variant) const;

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	FString GetSelectionOnSingleString() const;

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	TArray<FName> GetAllCategoryValues() const;

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	TArray<FName> GetSubCatsFromCat(const FName& CatKey, bool bUseItemOverride = true);

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	TArray<FName> GetSubCatsFromSelectedCat(bool bUseItemOverride = true);

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	TArray<FName> GetVariantsFromSubCat(const FName& CatKey, const FName& SubCatKey, bool bUseItemOverride = true);

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	TArray<FName> GetVariantsFromSelectedSubCat(bool bUseItemOverride = true);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	FName GetVariantActivated(FName Category, FName SubCategory);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	FName GetVariantActivatedFromSelection();

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	int32 HasIndexActivate(FName Category, FName SubCategory) const;

	UFUNCTION(BlueprintPure, Category = "VariantHandler")
	bool GetVariantActiveIndex(int32& OutIndex);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	bool GetVariantThumbnail(UTexture2D*& VariantThumbnail, FName VariantName);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler")
	bool GetProductDataFromVariant(const FName& VariantName, FQuorvaneConfigProduct& OutProduct);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler|DataTableReference")
	bool GetVariantItemOverrideDisplay(FName RowName, FQuorvaneItemOverrideData& OutCategoryStruct);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler|DataTableReference")
	UObject* GetVariantImageImageOverride(const FName& RowName);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler|DataTableReference")
	TArray<FName> GetVariantOverrideValues(const TArray<FName>& InValues);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler|ConfiguratorChangesList")
	bool AddConfigurationChangeFromSelection();

	UFUNCTION(BlueprintCallable, Category = "VariantHandler|ConfiguratorChangesList")
	bool RemoveConfigurationChange(const FQuorvaneConfigProduct& ConfigProduct);

	UFUNCTION(BlueprintCallable, Category = "VariantHandler|ConfiguratorChangesList")
	void SendConfiguratorList();

	UFUNCTION(BlueprintCallable, Category = "VariantHandler|ConfiguratorChangesList")
	void LoadConfigurationFromUser();

	UFUNCTION(BlueprintPure, Category = "VariantHandler|ConfiguratorChangesList")
	float GetConfiguratorListPrice() const;

	/** A variant set's name (or a change-list key) from a category and a sub-category: "A.B". */
	static FString CombineVariantSet(const FString& A, const FString& B);

	/** Switches on the variant named ProductName of the set named SetName; false when either is missing. */
	bool ApplyVariantBySetNameAndProduct(const FString& SetName, const FString& ProductName, ULevelVariantSets* Sets) const;

	/** Switches on the variant of that name in the first set that has one; false when no set has it. */
	bool ApplyVariantByName(const FString& VariantName, ULevelVariantSets* Sets) const;

	TMap<FName, FQuorvaneConfigProduct> GetConfigtorChangeList() const;
	UQuorvaneConfiguratorDataAsset* GetVariantConfigurator() { return ConfiguratorAsset; }
	TArray<FQuorvaneItemOverrideData> GetOverrideList(const TArray<FName>& InNames);
	TArray<FQuorvaneItemOverrideData> GetAllCategoryOverrideData();
	TArray<FQuorvaneItemOverrideData> GetSubCategoryOverrideData();
	TArray<FQuorvaneItemOverrideData> GetProductOverrideData();

	virtual void BeginDestroy() override;

protected:
	UFUNCTION()
	void Received_VariantConfiguratorUpdate();

	void ParseVariantSetWrapper();
	bool SplitCategoriesFromSets(const UVariantSet& VariantSet, FName& OutCategory, FName& OutSubCategory) const;
	FString GetFullCategoryString();

	FName SelectedCategory;
	FName SelectedSubCategory;
	FName SelectedVariant;
	bool bIsCategorySet = false;
	bool bIsSubCategorySet = false;
	bool bIsVariantSet = false;
	TMap<FName, TMap<FName, TArray<FName>>> CategoryTree;

private:
	/** The set named "Category.SubCategory"; null, with a warning, when the level lacks it. */
	UVariantSet* FindCategorySet(FName Category, FName SubCategory);

	UPROPERTY()
	TObjectPtr<ULevelVariantSets> VariantSetReference;

	UPROPERTY()
	TObjectPtr<UQuorvaneConfiguratorItemOverride> ItemOverrideDisplay;

	UPROPERTY()
	TObjectPtr<UQuorvaneConfiguratorDataAsset> ConfiguratorAsset;
};
