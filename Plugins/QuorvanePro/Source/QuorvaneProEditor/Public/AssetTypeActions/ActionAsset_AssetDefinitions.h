#pragma once

#include "CoreMinimal.h"
#include "AssetDefinitionDefault.h"
#include "ActionAsset_AssetDefinitions.generated.h"

/** Describes the interactive spots' actions to the editor: "InteractiveSpotPlacement Action", cyan, under QuorvaneAsset / Actions. */
UCLASS()
class QUORVANEPROEDITOR_API UISPActionBase_AssetDefinition : public UAssetDefinitionDefault
{
	GENERATED_BODY()

public:
	virtual FText GetAssetDisplayName() const override;
	virtual TSoftClassPtr<UObject> GetAssetClass() const override;
	virtual FLinearColor GetAssetColor() const override;
	virtual TConstArrayView<FAssetCategoryPath> GetAssetCategories() const override;
};

/** Describes the unit volumes' actions to the editor: "UnitVolume Action", cyan, under QuorvaneAsset / Actions. */
UCLASS()
class QUORVANEPROEDITOR_API UUnitVolumeAction_AssetDefinition : public UAssetDefinitionDefault
{
	GENERATED_BODY()

public:
	virtual FText GetAssetDisplayName() const override;
	virtual TSoftClassPtr<UObject> GetAssetClass() const override;
	virtual FLinearColor GetAssetColor() const override;
	virtual TConstArrayView<FAssetCategoryPath> GetAssetCategories() const override;
};
