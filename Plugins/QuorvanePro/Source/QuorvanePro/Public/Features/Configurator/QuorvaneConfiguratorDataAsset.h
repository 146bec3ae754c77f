#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Engine/TimerHandle.h"
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"
#include "QuorvaneCommon/ProjectData/QuorvaneProjectRequestManager.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"
#include "QuorvaneConfiguratorDataAsset.generated.h"

class UQuorvaneConfiguratorHandler;
class UQuorvaneErrorHandler;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FOnConfiguratorAssetUpdated);

/** The image shown for a configurator item: a texture or a material. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FQuorvaneItemOverrideImage
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneItemOverrideImage", meta = (AllowedClasses = "/Script/Engine.Texture,/Script/Engine.Material,/Script/Engine.MaterialInstances"))
	FSoftObjectPath ImageDisplay;
};

/** The text and image a configurator menu shows for one category, sub-category or product. */
USTRUCT(BlueprintType)
struct QUORVANEPRO_API FQuorvaneItemOverrideData
{
	GENERATED_BODY()

	/** The item's name; filled by the variant handler when it hands the record out. */
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, Category = "QuorvaneItemOverrideData", meta = (EditCondition = "false", EditConditionHides))
	FName ItemID;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneItemOverrideData")
	FText DisplayText;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "QuorvaneItemOverrideData")
	FQuorvaneItemOverrideImage DisplayImage;
};

/**
 * One configurator of the web service in the level: its rooms, groups and products, the level variant sets its
 * choices switch, and the change list of the products chosen per room and group. Online it follows the service's
 * selection for the unit being configured and saves the local choice; offline it keeps the tree stored here.
 */
UCLASS(BlueprintType, Blueprintable)
class QUORVANEPRO_API UQuorvaneConfiguratorDataAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintAssignable)
	FOnConfiguratorAssetUpdated OnConfiguratorAssetUpdated;

	/** The configurator's name in the service, under which the SDK files it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfiguratorDataAsset")
	FName ConfiguratorName;

	/** Rooms, their groups and their products; replaced by the service's tree when online data arrive. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfiguratorDataAsset")
	TArray<FQuorvaneConfigRoom> Room;

	/** The level variant sets whose variants the change list switches. */
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "ConfiguratorDataAsset", meta = (AllowedClasses = "/Script/VariantManagerContent.LevelVariantSets"))
	FSoftObjectPath LevelVariantSets;

	/** Fetches the tree and the selection through the SDK when a session and the configurator are there, else loads offline. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	void LoadConfiguratorData();

	/** Makes the change list follow the product ids last exchanged with the service, then switches the level. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	void LoadConfiguratorSelection();

	/** Asks the service which products are selected for the unit being configured. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	void RequestConfiguratorSelection();

	/** Saves the change list's products for the unit being configured, when they changed since the last exchange. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	void SendConfiguratorList();

	/**
	 * Records the product named ProductName under the key "InCatID.InSubCatID": the product of that name in that
	 * room and group, or the first of that name in the tree. False, with a warning that names the choice and why, for a
	 * None name or an unknown product.
	 */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	bool AddItemChangeList(const FName& InCatID, const FName& InSubCatID, const FName& ProductName);

	/** Removes the first entry holding this product (same id or same name); false when there is none. */
	UFUNCTION(BlueprintCallable, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	bool RemoveConfigurationChange(const FQuorvaneConfigProduct& ConfigProduct);

	UFUNCTION(BlueprintPure, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	TMap<FName, FQuorvaneConfigProduct> GetChangesList() const { return ConfigtorChangesList; }

	/** The first product of the tree with that name, ignoring case. */
	UFUNCTION(BlueprintPure, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	bool GetConfiguratorProductByKey(const FName& ProductName, FQuorvaneConfigProduct& OutProduct) const;

	/** Whether some product of the tree has this name, ignoring case. */
	UFUNCTION(BlueprintPure, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	bool IsConfiguratorKey(FString ProductId) const;

	/** Whether some product of the change list has this name, ignoring case. */
	UFUNCTION(BlueprintPure, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	bool IsProductInList(const FName& InProductId) const;

	/** The selected flag of the change-list entry under this "Room.Group" key; false when there is none. */
	UFUNCTION(BlueprintPure, Category = "ConfiguratorDataAsset|ConfiguratorChangesList")
	bool IsProductSelected(const FName& InProductId) const;

	/** Switches nothing remote: applies the change list (empty at this point) and announces the stored tree. */
	void LoadConfiguratorDataOffline();
	/** Switches on, in the level's variant sets actor, the variant of every change-list entry. */
	void ApplyChangeListSelectionToVariant();
	/** The world whose timer runs the selection poll; held weakly. */
	void SetWorldTarget(UWorld* InWorld);
	/** Ends the selection poll. */
	void StopConfiguratorBackGroundProcess();
	bool IsLoadedConfigurator() const { return bLoadedConfigurator; }

	const TArray<int32>& GetSelectedProductIds() const { return SelectedProductIds; }

	virtual void BeginDestroy() override;

protected:
	UFUNCTION()
	void Received_ConfiguratorData(EUpdateRequestDataType DataType, EUpdateRequestType RequestType);

	UFUNCTION()
	void Received_ConfigurationSelection(UQuorvaneConfiguratorHandler* ResultData, UQuorvaneErrorHandler* Error);

	UFUNCTION()
	void Received_ConfigurationSaved(UQuorvaneErrorHandler* Error);

	bool FindConfiguratorUnitInWrappers(FQuorvaneConfigUnit& OutUnit) const;
	/** The ids of the change list's products in map order, each once. */
	TArray<int32> GetSelectedProductIdFromChangeList();

	UPROPERTY()
	TWeakObjectPtr<UWorld> WorldTarget;

	UPROPERTY()
	TMap<FName, FQuorvaneConfigProduct> ConfigtorChangesList;

	TArray<int32> SelectedProductIds;
	bool bLoadedConfigurator = false;
	bool bSkipNextSelection = false;
	FTimerHandle SelectionTimerHandle;
	/** A save is awaiting its reply; saves go one at a time so the service keeps the latest list. */
	bool bSaveInFlight = false;
	/** A save was asked for while another was awaited; it is sent when that one's reply arrives. */
	bool bSaveQueued = false;

private:
	/** The product named ProductName inside the room and group of those display names; null when there is none. */
	const FQuorvaneConfigProduct* FindProductInGroup(const FString& RoomName, const FString& GroupName, const FName& ProductName) const;
	/** Warns of the rooms, groups and products of the tree whose empty or repeated names keep them out of the change list. */
	void ReportNamesTheChangeListCannotPlace() const;
};

/** Display overrides of a configurator menu, per category, sub-category and product name, with placeholder images. */
UCLASS(BlueprintType, Blueprintable)
class QUORVANEPRO_API UQuorvaneConfiguratorItemOverride : public UDataAsset
{
	GENERATED_BODY()

public:
	/** Keyed by a category, sub-category or variant name as the variant handler parses it. */
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfiguratorItemOverride")
	TMap<FName, FQuorvaneItemOverrideData> ItemOverrideList;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfiguratorItemOverride|Placeholder", meta = (AllowedClasses = "/Script/Engine.Texture,/Script/Engine.Material,/Script/Engine.MaterialInstances"))
	FQuorvaneItemOverrideImage CategoryPlaceholder;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfiguratorItemOverride|Placeholder", meta = (AllowedClasses = "/Script/Engine.Texture,/Script/Engine.Material,/Script/Engine.MaterialInstances"))
	FQuorvaneItemOverrideImage SubCategoryPlaceholder;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "ConfiguratorItemOverride|Placeholder", meta = (AllowedClasses = "/Script/Engine.Texture,/Script/Engine.Material,/Script/Engine.MaterialInstances"))
	FQuorvaneItemOverrideImage ProductPlaceholder;
};
