#pragma once

#include "CoreMinimal.h"
#include "AssetDefinitionDefault.h"
#include "ConfiguratorDataAsset_AssetDefinition.generated.h"

/** Describes configurator data assets to the editor: "Configurator Data Asset", purple, under QuorvaneAsset / Configurator. */
UCLASS()
class QUORVANEPROEDITOR_API UConfiguratorDataAsset_AssetDefinition : public UAssetDefinitionDefault
{
	GENERATED_BODY()

public:
	virtual FText GetAssetDisplayName() const override;
	virtual TSoftClassPtr<UObject> GetAssetClass() const override;
	virtual FLinearColor GetAssetColor() const override;
	virtual TConstArrayView<FAssetCategoryPath> GetAssetCategories() const override;
};

/** Describes configurator item overrides to the editor: "Configurator Items Override", emerald, under QuorvaneAsset / Configurator. */
UCLASS()
class QUORVANEPROEDITOR_API UConfiguratorItemOverride_AssetDefinition : public UAssetDefinitionDefault
{
	GENERATED_BODY()

public:
	virtual FText GetAssetDisplayName() const override;
	virtual TSoftClassPtr<UObject> GetAssetClass() const override;
	virtual FLinearColor GetAssetColor() const override;
	virtual TConstArrayView<FAssetCategoryPath> GetAssetCategories() const override;
};
