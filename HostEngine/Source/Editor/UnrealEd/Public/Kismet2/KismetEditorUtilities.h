#pragma once

#include "CoreMinimal.h"
#include "Engine/Blueprint.h"

/** Making Blueprints in the editor. */
class UNREALED_API FKismetEditorUtilities
{
public:
	/** Whether a Blueprint may derive from ParentClass: a native or Blueprint class that is not an interface, deprecated or marked not Blueprintable. */
	static bool CanCreateBlueprintOfClass(const UClass* Class);
	/**
	 * A new Blueprint named NewBPName in Outer whose generated class derives from ParentClass; null when the class
	 * cannot be a Blueprint's parent or the name is taken.
	 */
	static UBlueprint* CreateBlueprint(UClass* ParentClass, UObject* Outer, const FName NewBPName, enum EBlueprintType BlueprintType,
		TSubclassOf<UBlueprint> BlueprintClassType, TSubclassOf<class UBlueprintGeneratedClass> BlueprintGeneratedClassType,
		FName CallingContext = NAME_None);
};
