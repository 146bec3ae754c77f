/*
 * Loads an asset by path for editor scripts, returning the object already in memory if there is
 * one, and building a Blueprint object around a generated class when the package provides one.
 */
#include "EditorAssetLibrary.h"

#include "EditorUtilityWidget.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Misc/PackageName.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectHash.h"

DEFINE_LOG_CATEGORY_STATIC(LogEditorScripting, Log, All);

UObject* UEditorAssetLibrary::LoadAsset(const FString& AssetPath)
{
	const FSoftObjectPath Path(AssetPath);
	const FString PackageName = Path.GetLongPackageName();
	// Stops early for a missing package, so no load is attempted.
	if (PackageName.IsEmpty() || !FPackageName::DoesPackageExist(PackageName))
	{
		UE_LOG(LogEditorScripting, Log, TEXT("LoadAsset: there is no asset %s."), *AssetPath);
		return nullptr;
	}
	UPackage* Package = FindPackage(nullptr, *PackageName);
	const FString AssetName = Path.GetAssetName();
	if (Package)
	{
		if (UObject* Existing = StaticFindObjectFast(nullptr, Package, FName(*AssetName)))
		{
			return Existing;
		}
	}
	// A Blueprint package declares its generated class; the editor sees the Blueprint asset beside it.
	if (UClass* Generated = LoadObject<UClass>(nullptr, *(PackageName + TEXT(".") + AssetName + TEXT("_C"))))
	{
		UClass* BlueprintType = Generated->IsChildOf(UEditorUtilityWidget::StaticClass()) ? UEditorUtilityWidgetBlueprint::StaticClass() : UBlueprint::StaticClass();
		// Created under the asset's own name beside the generated class, so the next call finds it
		// in the lookup above instead of building another.
		UBlueprint* Blueprint = NewObject<UBlueprint>(Generated->GetOuter(), BlueprintType, FName(*AssetName), RF_Public | RF_Standalone);
		Blueprint->ParentClass = Generated->GetSuperClass();
		Blueprint->GeneratedClass = Generated;
		return Blueprint;
	}
	// Reached when there is no generated class, as with a texture or other plain asset.
	return StaticLoadObject(UObject::StaticClass(), nullptr, *AssetPath);
}
