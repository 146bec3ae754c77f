#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Blueprint.generated.h"

class UBlueprintGeneratedClass;

enum EBlueprintType : int
{
	BPTYPE_Normal,
	BPTYPE_Const,
	BPTYPE_MacroLibrary,
	BPTYPE_Interface,
	BPTYPE_LevelScript,
	BPTYPE_FunctionLibrary,
};

/** A Blueprint asset made in the editor: its parent class and the class it generates. */
UCLASS()
class UNREALED_API UBlueprint : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TSubclassOf<UObject> ParentClass;

	UPROPERTY()
	TObjectPtr<UClass> GeneratedClass;

	EBlueprintType BlueprintType = BPTYPE_Normal;
};
