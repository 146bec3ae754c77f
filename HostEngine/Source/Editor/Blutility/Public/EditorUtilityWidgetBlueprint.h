#pragma once

#include "CoreMinimal.h"
#include "Engine/Blueprint.h"
#include "EditorUtilityWidgetBlueprint.generated.h"

/** The Blueprint asset of an editor utility widget; its generated class derives from UEditorUtilityWidget. */
UCLASS()
class BLUTILITY_API UEditorUtilityWidgetBlueprint : public UBlueprint
{
	GENERATED_BODY()
};
