#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/SoftObjectPtr.h"
#include "AssetDefinition.generated.h"

/** A path of categories an asset type is filed under ("QuorvaneAsset" / "Actions"), as texts. */
struct ASSETTOOLS_API FAssetCategoryPath
{
	FAssetCategoryPath(const FText& InCategory) { Path.Add(InCategory); }
	FAssetCategoryPath(const FText& InCategory, const FText& InSubCategory)
	{
		Path.Add(InCategory);
		Path.Add(InSubCategory);
	}

	FText GetCategoryText() const { return Path.Num() > 0 ? Path[0] : FText::GetEmpty(); }
	int32 NumSubCategories() const { return Path.Num() - 1; }
	const TArray<FText>& GetPath() const { return Path; }

private:
	TArray<FText> Path;
};

/** Describes one asset class to the editor; the editor finds every definition class through reflection. */
UCLASS(Abstract)
class ASSETTOOLS_API UAssetDefinition : public UObject
{
	GENERATED_BODY()

public:
	virtual FText GetAssetDisplayName() const { return FText::GetEmpty(); }
	virtual TSoftClassPtr<UObject> GetAssetClass() const { return TSoftClassPtr<UObject>(); }
	virtual FLinearColor GetAssetColor() const { return FLinearColor::White; }
	virtual TConstArrayView<FAssetCategoryPath> GetAssetCategories() const { return TConstArrayView<FAssetCategoryPath>(); }
};
