#pragma once

#include "CoreMinimal.h"
#include "UObject/Class.h"
#include "BlueprintGeneratedClass.generated.h"

/**
 * A class declared by a Blueprint package: a native parent class, its own default values (on its class default
 * object) and, for widget Blueprints, the designer tree. Its objects are built by the parent's constructor and
 * start from the class default object.
 */
UCLASS()
class ENGINE_API UBlueprintGeneratedClass : public UClass
{
	GENERATED_BODY()

public:
	/** The widget designer tree as the package holds it (JSON text); empty for other Blueprints. */
	FString DesignerTreeJson;
	/** The package file the class was read from. */
	FString SourceFile;
};
