/*
 * An editor asset factory: the engine finds the class through reflection and calls
 * FactoryCreateNew when a user asks for a new asset.
 */
#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "MinimapDataAssetFactory.generated.h"

/** Makes new minimap configurations from the content browser. */
UCLASS()
class QUORVANEPROEDITOR_API UMinimapDataAssetFactory : public UFactory
{
	GENERATED_BODY()

public:
	UMinimapDataAssetFactory();

	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
};
