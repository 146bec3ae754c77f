/*
 * Provides reflected classes for editor tests: bases that differ in whether Blueprints may derive
 * from them, an asset type with a subclass, and a utility widget. The factory creates the asset
 * type and the asset definition describes it, both tied to it through its static class.
 */
#pragma once

#include "CoreMinimal.h"
#include "AssetDefinitionDefault.h"
#include "EditorUtilityWidget.h"
#include "Factories/Factory.h"
#include "UObject/Object.h"
#include "EditorTestTypes.generated.h"

/** A class Blueprints may derive from. */
UCLASS(Blueprintable)
class UEditorTestBlueprintBase : public UObject
{
	GENERATED_BODY()
};

/** Its subclass that Blueprints may not derive from. */
UCLASS(NotBlueprintable)
class UEditorTestSealedBase : public UEditorTestBlueprintBase
{
	GENERATED_BODY()
};

/** Inherits the Blueprintable mark of its parent. */
UCLASS()
class UEditorTestBlueprintChild : public UEditorTestBlueprintBase
{
	GENERATED_BODY()
};

UCLASS()
class UEditorTestAsset : public UObject
{
	GENERATED_BODY()
};

UCLASS()
class UEditorTestDerivedAsset : public UEditorTestAsset
{
	GENERATED_BODY()
};

/** Makes UEditorTestAsset objects, or nothing for the name "Refused". */
UCLASS()
class UEditorTestAssetFactory : public UFactory
{
	GENERATED_BODY()

public:
	UEditorTestAssetFactory()
	{
		bCreateNew = true;
		/* The base asset class, so a request for UEditorTestDerivedAsset fits as well. */
		SupportedClass = UEditorTestAsset::StaticClass();
	}

	UObject* FactoryCreateNew(UClass* InClass, UObject* InParent, FName InName, EObjectFlags Flags, UObject* Context, FFeedbackContext* Warn) override
	{
		/* Creates InClass rather than a fixed class, so a subclass request yields the subclass.
		   FName comparison ignores case, so "refused" gives null too. */
		return InName == FName(TEXT("Refused")) ? nullptr : NewObject<UEditorTestAsset>(InParent, InClass, InName, Flags);
	}
};

UCLASS()
class UEditorTestAssetDefinition : public UAssetDefinitionDefault
{
	GENERATED_BODY()

public:
	TSoftClassPtr<UObject> GetAssetClass() const override { return UEditorTestAsset::StaticClass(); }
	FText GetAssetDisplayName() const override { return FText::FromString(TEXT("Editor Test Asset")); }
};

UCLASS()
class UEditorTestUtilityWidget : public UEditorUtilityWidget
{
	GENERATED_BODY()
};
