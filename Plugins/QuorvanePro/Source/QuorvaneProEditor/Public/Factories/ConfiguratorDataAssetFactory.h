#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "ConfiguratorDataAssetFactory.generated.h"

/** Makes new configurator data assets from the content browser. */
UCLASS()
class QUORVANEPROEDITOR_API UConfiguratorDataAssetFactory : public UFactory
{
	GENERATED_BODY()

public:
	UConfiguratorDataAssetFactory();

	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
};

/** Makes new configurator item overrides from the content browser. */
UCLASS()
class QUORVANEPROEDITOR_API UConfiguratorItemOverrideFactory : public UFactory
{
	GENERATED_BODY()

public:
	UConfiguratorItemOverrideFactory();

	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
};
