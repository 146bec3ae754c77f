#pragma once

#include "CoreMinimal.h"
#include "Components/Widget.h"
#include "WidgetTree.generated.h"

/** The widgets of a user widget: the root, and every widget below it by name. */
UCLASS()
class UMG_API UWidgetTree : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY()
	TObjectPtr<UWidget> RootWidget;

	/** A widget of the tree, made inside it. */
	template <typename WidgetT>
	WidgetT* ConstructWidget(TSubclassOf<UWidget> WidgetClass = WidgetT::StaticClass(), FName WidgetName = NAME_None)
	{
		return Cast<WidgetT>(ConstructWidgetInternal(WidgetClass, WidgetName));
	}

	/** The widget of that name below the root (the root included); none when there is none. */
	UWidget* FindWidget(const FName& Name) const;
	template <typename WidgetT>
	WidgetT* FindWidget(const FName& Name) const
	{
		return Cast<WidgetT>(FindWidget(Name));
	}
	/** Every widget below the root, the root first, depth first. */
	void GetAllWidgets(TArray<UWidget*>& Widgets) const;
	void ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const;
	/** The widgets inside Parent (a panel's children and theirs), depth first. */
	static void GetChildWidgets(UWidget* Parent, TArray<UWidget*>& Widgets);

private:
	UWidget* ConstructWidgetInternal(UClass* WidgetClass, FName WidgetName);
};
