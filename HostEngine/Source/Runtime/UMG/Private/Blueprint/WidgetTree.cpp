/*
 * Creates widgets owned by the tree and walks the hierarchy under the root widget. The lookups and
 * the visitor build on one recursive gathering step that lists a parent before its children, depth
 * first.
 */
#include "Blueprint/WidgetTree.h"

#include "Components/PanelWidget.h"

UWidget* UWidgetTree::ConstructWidgetInternal(UClass* WidgetClass, FName WidgetName)
{
	// An abstract class cannot be instantiated, so it is refused here along with null and
	// non-widget classes.
	if (!WidgetClass || !WidgetClass->IsChildOf(UWidget::StaticClass()) || WidgetClass->HasAnyClassFlags(CLASS_Abstract))
	{
		return nullptr;
	}
	return NewObject<UWidget>(this, WidgetClass, WidgetName, RF_Transactional);
}

void UWidgetTree::GetChildWidgets(UWidget* Parent, TArray<UWidget*>& Widgets)
{
	if (const UPanelWidget* Panel = Cast<UPanelWidget>(Parent))
	{
		for (UWidget* Child : Panel->GetAllChildren())
		{
			if (Child)
			{
				Widgets.Add(Child);
				GetChildWidgets(Child, Widgets);
			}
		}
	}
}

void UWidgetTree::GetAllWidgets(TArray<UWidget*>& Widgets) const
{
	if (RootWidget)
	{
		Widgets.Add(RootWidget);
		GetChildWidgets(RootWidget, Widgets);
	}
}

void UWidgetTree::ForEachWidget(TFunctionRef<void(UWidget*)> Predicate) const
{
	// The predicate runs over a list gathered beforehand, so changing the hierarchy inside it does
	// not disturb this loop.
	TArray<UWidget*> Widgets;
	GetAllWidgets(Widgets);
	for (UWidget* Widget : Widgets)
	{
		Predicate(Widget);
	}
}

UWidget* UWidgetTree::FindWidget(const FName& Name) const
{
	TArray<UWidget*> Widgets;
	GetAllWidgets(Widgets);
	for (UWidget* Widget : Widgets)
	{
		if (Widget->GetFName() == Name)
		{
			return Widget;
		}
	}
	return nullptr;
}
