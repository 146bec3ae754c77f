#pragma once

#include "CoreMinimal.h"
#include "EditorSubsystem.h"
#include "EditorUtilityWidget.h"
#include "EditorUtilityWidgetBlueprint.h"
#include "EditorUtilitySubsystem.generated.h"

/** Opens editor utility widgets in tabs of the level editor; it owns them while their tabs are open. */
UCLASS()
class BLUTILITY_API UEditorUtilitySubsystem : public UEditorSubsystem
{
	GENERATED_BODY()

public:
	/** The widget in its tab (the open one when its tab is open already); null for a Blueprint that is not an editor utility widget. */
	UEditorUtilityWidget* SpawnAndRegisterTab(UEditorUtilityWidgetBlueprint* InBlueprint);
	/** The tab of an open widget: the Blueprint's path name. */
	TArray<FName> GetOpenTabIds() const;
	UEditorUtilityWidget* FindUtilityWidgetFromBlueprint(UEditorUtilityWidgetBlueprint* InBlueprint) const;

private:
	UPROPERTY()
	TArray<TObjectPtr<UEditorUtilityWidgetBlueprint>> OpenBlueprints;

	UPROPERTY()
	TArray<TObjectPtr<UEditorUtilityWidget>> OpenWidgets;
};
