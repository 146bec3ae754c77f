#pragma once

#include "CoreMinimal.h"
#include "AssetRegistry/AssetData.h"
#include "Modules/ModuleInterface.h"
#include "Modules/ModuleManager.h"
#include "Textures/SlateIcon.h"

class UActorFactory;

/** A category of the placement panel. */
struct FPlacementCategoryInfo
{
	FPlacementCategoryInfo(FText InDisplayName, FSlateIcon InDisplayIcon, FName InHandle, FString InTag, int32 InSortOrder = 0, bool bInSortable = true)
		: DisplayName(InDisplayName), DisplayIcon(InDisplayIcon), UniqueHandle(InHandle), SortOrder(InSortOrder), TagMetaData(MoveTemp(InTag)),
		  bSortable(bInSortable)
	{
	}

	FText DisplayName;
	FText ShortDisplayName;
	FSlateIcon DisplayIcon;
	FName UniqueHandle;
	int32 SortOrder = 0;
	FString TagMetaData;
	bool bSortable = true;
};

/** Something that can be dragged into a level: an asset or class, placed by a factory or the default one. */
struct FPlaceableItem
{
	FPlaceableItem(UActorFactory* InFactory, const FAssetData& InAssetData, TOptional<int32> InSortOrder = TOptional<int32>())
		: Factory(InFactory), AssetData(InAssetData), SortOrder(InSortOrder)
	{
	}

	UActorFactory* Factory = nullptr;
	FAssetData AssetData;
	TOptional<int32> SortOrder;
};

/** The identifier of a registered item. */
struct FPlacementModeID
{
	FName Category;
	int32 UniqueID = 0;
};

/** The level editor's placement panel: its categories and their items. */
class PLACEMENTMODE_API IPlacementModeModule : public IModuleInterface
{
public:
	static IPlacementModeModule& Get() { return FModuleManager::LoadModuleChecked<IPlacementModeModule>(TEXT("PlacementMode")); }
	static bool IsAvailable() { return FModuleManager::Get().IsModuleLoaded(TEXT("PlacementMode")); }

	/** False when a category with that handle exists. */
	virtual bool RegisterPlacementCategory(const FPlacementCategoryInfo& Info) = 0;
	/** Removes the category and its items. */
	virtual void UnregisterPlacementCategory(FName Handle) = 0;
	virtual const FPlacementCategoryInfo* GetRegisteredPlacementCategory(FName UniqueHandle) const = 0;
	/** The categories by their sort order (then registration order). */
	virtual TArray<FPlacementCategoryInfo> GetSortedCategories() const = 0;
	/** Unset when the category does not exist. */
	virtual TOptional<FPlacementModeID> RegisterPlaceableItem(FName CategoryName, const TSharedRef<FPlaceableItem>& InItem) = 0;
	virtual void UnregisterPlaceableItem(FPlacementModeID ID) = 0;
	virtual void GetItemsForCategory(FName Category, TArray<TSharedPtr<FPlaceableItem>>& OutItems) const = 0;

	/** Raised after a category was registered or unregistered, so that the panel lists them anew. */
	DECLARE_EVENT(IPlacementModeModule, FOnPlacementModeCategoryListChanged);
	virtual FOnPlacementModeCategoryListChanged& OnPlacementModeCategoryListChanged() = 0;
};
