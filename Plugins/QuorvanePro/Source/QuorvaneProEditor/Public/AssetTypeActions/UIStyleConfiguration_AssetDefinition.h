#pragma once

#include "CoreMinimal.h"
#include "AssetDefinitionDefault.h"
#include "UIStyleConfiguration_AssetDefinition.generated.h"

/** Describes UI style configurations to the editor: "UI Style Configuration", emerald, under QuorvaneAsset / UI. */
UCLASS()
class QUORVANEPROEDITOR_API UUIStyleConfiguration_AssetDefinition : public UAssetDefinitionDefault
{
	GENERATED_BODY()

public:
	virtual FText GetAssetDisplayName() const override;
	virtual TSoftClassPtr<UObject> GetAssetClass() const override;
	virtual FLinearColor GetAssetColor() const override;
	virtual TConstArrayView<FAssetCategoryPath> GetAssetCategories() const override;
};
