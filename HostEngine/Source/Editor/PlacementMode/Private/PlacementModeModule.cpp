/*
 * Keeps the placement categories and the items registered under each, in registration order. Every
 * lookup goes through FindCategory, a linear search by handle, and handles stay unique because
 * registration refuses a duplicate. A category must be registered before its items, and removing
 * it drops them too. Listeners hear about changes to the category list, not about changes to
 * items.
 */
#include "IPlacementModeModule.h"

#include "Modules/ModuleManager.h"

#include <algorithm>

class FPlacementModeModule : public IPlacementModeModule
{
public:
	void ShutdownModule() override { Categories.Empty(); }

	bool RegisterPlacementCategory(const FPlacementCategoryInfo& Info) override
	{
		// The first registration wins: a second one with the same handle changes nothing and
		// raises no event.
		if (FindCategory(Info.UniqueHandle))
		{
			return false;
		}
		Categories.Add(FCategory{Info, {}});
		CategoryListChanged.Broadcast();
		return true;
	}

	void UnregisterPlacementCategory(FName Handle) override
	{
		// An unknown handle removes nothing, so listeners are not told to rebuild for no reason.
		if (Categories.RemoveAll([&](const FCategory& Category) { return Category.Info.UniqueHandle == Handle; }) > 0)
		{
			CategoryListChanged.Broadcast();
		}
	}

	FOnPlacementModeCategoryListChanged& OnPlacementModeCategoryListChanged() override { return CategoryListChanged; }

	const FPlacementCategoryInfo* GetRegisteredPlacementCategory(FName UniqueHandle) const override
	{
		const FCategory* Category = FindCategory(UniqueHandle);
		// The pointer leads into the Categories array, so don't hold it across a registration or
		// removal.
		return Category ? &Category->Info : nullptr;
	}

	TArray<FPlacementCategoryInfo> GetSortedCategories() const override
	{
		TArray<FPlacementCategoryInfo> Sorted;
		for (const FCategory& Category : Categories)
		{
			Sorted.Add(Category.Info);
		}
		// Stability keeps equal sort orders in registration order: A(20), B(10), C(10) comes out
		// as B, C, A.
		std::stable_sort(Sorted.begin(), Sorted.end(), [](const FPlacementCategoryInfo& A, const FPlacementCategoryInfo& B) { return A.SortOrder < B.SortOrder; });
		return Sorted;
	}

	TOptional<FPlacementModeID> RegisterPlaceableItem(FName CategoryName, const TSharedRef<FPlaceableItem>& InItem) override
	{
		FCategory* Category = FindCategory(CategoryName);
		if (!Category)
		{
			return TOptional<FPlacementModeID>();
		}
		// One counter serves all categories and is not wound back on removal. The first id is 1,
		// which leaves the default UniqueID of 0 matching no item.
		const int32 Id = ++LastItemId;
		Category->Items.Add(TPair<int32, TSharedPtr<FPlaceableItem>>(Id, InItem));
		return FPlacementModeID{CategoryName, Id};
	}

	void UnregisterPlaceableItem(FPlacementModeID ID) override
	{
		if (FCategory* Category = FindCategory(ID.Category))
		{
			Category->Items.RemoveAll([&](const TPair<int32, TSharedPtr<FPlaceableItem>>& Item) { return Item.Key == ID.UniqueID; });
		}
	}

	void GetItemsForCategory(FName CategoryName, TArray<TSharedPtr<FPlaceableItem>>& OutItems) const override
	{
		// Clearing first means an unknown category yields an empty list, not the caller's old
		// contents.
		OutItems.Reset();
		if (const FCategory* Category = FindCategory(CategoryName))
		{
			for (const TPair<int32, TSharedPtr<FPlaceableItem>>& Item : Category->Items)
			{
				OutItems.Add(Item.Value);
			}
		}
	}

private:
	struct FCategory
	{
		FPlacementCategoryInfo Info;
		TArray<TPair<int32, TSharedPtr<FPlaceableItem>>> Items;
	};

	FCategory* FindCategory(FName Handle)
	{
		for (FCategory& Category : Categories)
		{
			if (Category.Info.UniqueHandle == Handle)
			{
				return &Category;
			}
		}
		return nullptr;
	}
	// The cast is harmless because the other overload only searches; the result is const again
	// here.
	const FCategory* FindCategory(FName Handle) const { return const_cast<FPlacementModeModule*>(this)->FindCategory(Handle); }

	TArray<FCategory> Categories;
	FOnPlacementModeCategoryListChanged CategoryListChanged;
	int32 LastItemId = 0;
};

IMPLEMENT_MODULE(FPlacementModeModule, PlacementMode)
