#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "UIStyleConfigurationAssetFactory.generated.h"

/** Makes new UI style configurations from the content browser. */
UCLASS()
class QUORVANEPROEDITOR_API UUIStyleConfigurationAssetFactory : public UFactory
{
	GENERATED_BODY()

public:
	UUIStyleConfigurationAssetFactory();

	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
};
