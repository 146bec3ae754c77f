#pragma once

#include "CoreMinimal.h"
#include "Blueprint/UserWidget.h"
#include "EditorUtilityWidget.generated.h"

/** A widget that runs in an editor tab: the base of editor utility widget Blueprints. */
UCLASS(Abstract, Blueprintable, config = Editor)
class BLUTILITY_API UEditorUtilityWidget : public UUserWidget
{
	GENERATED_BODY()
};
