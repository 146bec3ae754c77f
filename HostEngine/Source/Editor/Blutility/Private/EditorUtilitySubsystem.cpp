/*
 * Opens at most one widget per editor utility widget Blueprint and returns that same widget on
 * later requests. Blueprints and widgets are kept in two parallel arrays, so a Blueprint's index
 * is also its widget's index. Opening a tab fills both, while the lookup and the list of tab ids
 * only read them.
 */
#include "EditorUtilitySubsystem.h"

#include "EditorUtilityWidget.h"
#include "EditorUtilityWidgetBlueprint.h"

DEFINE_LOG_CATEGORY_STATIC(LogEditorUtilityBlueprint, Log, All);

UEditorUtilityWidget* UEditorUtilitySubsystem::SpawnAndRegisterTab(UEditorUtilityWidgetBlueprint* InBlueprint)
{
	if (!InBlueprint)
	{
		return nullptr;
	}
	if (UEditorUtilityWidget* Existing = FindUtilityWidgetFromBlueprint(InBlueprint))
	{
		return Existing;
	}
	// A Blueprint without a generated class is refused here too, before anything is registered.
	UClass* WidgetClass = InBlueprint->GeneratedClass;
	if (!WidgetClass || !WidgetClass->IsChildOf(UEditorUtilityWidget::StaticClass()))
	{
		UE_LOG(LogEditorUtilityBlueprint, Warning, TEXT("%s is not an editor utility widget."), *InBlueprint->GetPathName());
		return nullptr;
	}
	UEditorUtilityWidget* Widget = NewObject<UEditorUtilityWidget>(this, WidgetClass);
	// Both arrays must grow together, because FindUtilityWidgetFromBlueprint uses an index from
	// one in the other.
	OpenBlueprints.Add(InBlueprint);
	OpenWidgets.Add(Widget);
	// The tab builds the widget's tree and shows it, which constructs it.
	Widget->Initialize();
	Widget->TakeWidget();
	UE_LOG(LogEditorUtilityBlueprint, Log, TEXT("Opened the tab %s."), *InBlueprint->GetPathName());
	return Widget;
}

TArray<FName> UEditorUtilitySubsystem::GetOpenTabIds() const
{
	TArray<FName> Ids;
	for (const TObjectPtr<UEditorUtilityWidgetBlueprint>& Blueprint : OpenBlueprints)
	{
		Ids.Add(FName(*Blueprint->GetPathName()));
	}
	return Ids;
}

UEditorUtilityWidget* UEditorUtilitySubsystem::FindUtilityWidgetFromBlueprint(UEditorUtilityWidgetBlueprint* InBlueprint) const
{
	const int32 Index = OpenBlueprints.IndexOfByKey(InBlueprint);
	return Index == INDEX_NONE ? nullptr : OpenWidgets[Index].Get();
}
