/*
 * Decides whether a class can be the parent of a Blueprint, and creates the Blueprint together
 * with its generated class. The generated class borrows its parent's constructor and layout, so it
 * is usable without a separate compile step.
 */
#include "Kismet2/KismetEditorUtilities.h"

#include "Engine/BlueprintGeneratedClass.h"
#include "UObject/UObjectGlobals.h"
#include "UnrealEdLog.h"

bool FKismetEditorUtilities::CanCreateBlueprintOfClass(const UClass* Class)
{
	// Without a constructor function no instance could be made.
	if (!Class || !Class->ClassConstructor)
	{
		return false;
	}
	if (Class->HasAnyClassFlags(CLASS_Interface | CLASS_Deprecated | CLASS_NewerVersionExists) || Class->IsChildOf(UClass::StaticClass()))
	{
		return false;
	}
	// "Blueprintable" and "NotBlueprintable" are inherited, the nearest declaration deciding.
	for (const UClass* It = Class; It; It = It->GetSuperClass())
	{
		// The walk starts at the class itself, so its own "false" beats a parent's "true". With no
		// declaration on the whole chain the answer is no.
		if (const FString* IsBlueprintBase = It->FindMetaData(TEXT("IsBlueprintBase")))
		{
			return *IsBlueprintBase == TEXT("true");
		}
	}
	return false;
}

UBlueprint* FKismetEditorUtilities::CreateBlueprint(UClass* ParentClass, UObject* Outer, const FName NewBPName, EBlueprintType BlueprintType,
	TSubclassOf<UBlueprint> BlueprintClassType, TSubclassOf<UBlueprintGeneratedClass> BlueprintGeneratedClassType, FName CallingContext)
{
	if (!CanCreateBlueprintOfClass(ParentClass) || !Outer || NewBPName.IsNone())
	{
		UE_LOG(LogUnrealEd, Error, TEXT("CreateBlueprint: cannot make a Blueprint named %s of the class %s."), *NewBPName.ToString(),
			ParentClass ? *ParentClass->GetName() : TEXT("(null)"));
		return nullptr;
	}
	// Blueprint and class share one outer and need different names: "Door" gets the class
	// "Door_C". Both are checked before anything is created, so a clash leaves nothing behind.
	const FName ClassName(*(NewBPName.ToString() + TEXT("_C")));
	if (StaticFindObjectFast(nullptr, Outer, NewBPName) || StaticFindObjectFast(nullptr, Outer, ClassName))
	{
		UE_LOG(LogUnrealEd, Error, TEXT("CreateBlueprint: %s already exists in %s."), *NewBPName.ToString(), *Outer->GetPathName());
		return nullptr;
	}
	// An unset class type falls back to the plain Blueprint class, and likewise for the generated
	// class below.
	UClass* BlueprintClass = BlueprintClassType.Get() ? BlueprintClassType.Get() : UBlueprint::StaticClass();
	UBlueprint* Blueprint = NewObject<UBlueprint>(Outer, BlueprintClass, NewBPName, RF_Public | RF_Standalone | RF_Transactional);
	UClass* GeneratedType = BlueprintGeneratedClassType.Get() ? BlueprintGeneratedClassType.Get() : UBlueprintGeneratedClass::StaticClass();
	UBlueprintGeneratedClass* Generated = NewObject<UBlueprintGeneratedClass>(Outer, GeneratedType, ClassName, RF_Public);
	Generated->SetSuperStruct(ParentClass);
	// The generated class has no native code of its own, so its instances are constructed and
	// their references collected by the parent's functions.
	Generated->ClassConstructor = ParentClass->ClassConstructor;
	Generated->ClassAddReferencedObjects = ParentClass->ClassAddReferencedObjects;
	Generated->ClassCastFlags = ParentClass->ClassCastFlags;
	Generated->ClassFlags = CLASS_CompiledFromBlueprint;
	Generated->SetCppName(FString(ParentClass->GetPrefixCPP()) + ClassName.ToString());
	// The inherited constructor writes the parent's whole layout, so instances need at least its
	// size and alignment.
	Generated->SetPropertiesSize(ParentClass->GetPropertiesSize(), ParentClass->GetMinAlignment());
	// Linking reads the super class, so it comes after that is set.
	Generated->Link();
	Blueprint->ParentClass = ParentClass;
	Blueprint->GeneratedClass = Generated;
	Blueprint->BlueprintType = BlueprintType;
	return Blueprint;
}
