#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "MapLinkerAssetFactory.generated.h"

/** Makes new maps linker configurations from the content browser. */
UCLASS()
class QUORVANEPROEDITOR_API UMapLinkerAssetFactory : public UFactory
{
	GENERATED_BODY()

public:
	UMapLinkerAssetFactory();

	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
};
