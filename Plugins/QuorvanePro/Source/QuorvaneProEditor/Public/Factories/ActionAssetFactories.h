#pragma once

#include "CoreMinimal.h"
#include "Factories/Factory.h"
#include "ActionAssetFactories.generated.h"

/** The action Blueprints' factories below share this header. */
UCLASS()
class QUORVANEPROEDITOR_API UActionAssetFactories : public UObject
{
	GENERATED_BODY()
};

/**
 * Makes new Blueprints of the interactive spots' action base class from the content browser. When that class cannot be
 * a Blueprint's parent, says so in a message box and makes nothing.
 */
UCLASS()
class QUORVANEPROEDITOR_API UISPActionBaseFactory : public UFactory
{
	GENERATED_BODY()

public:
	UISPActionBaseFactory();

	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
};

/**
 * Makes new Blueprints of the unit volumes' action base class from the content browser. When that class cannot be a
 * Blueprint's parent, says so in a message box and makes nothing.
 */
UCLASS()
class QUORVANEPROEDITOR_API UUnitVolumeActionFactory : public UFactory
{
	GENERATED_BODY()

public:
	UUnitVolumeActionFactory();

	virtual UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override;
};
