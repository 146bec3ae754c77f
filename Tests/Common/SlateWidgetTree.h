#pragma once

#include "CoreMinimal.h"
#include "Widgets/SWidget.h"

namespace HostTest
{
	/** Every widget of the tree under Root, Root first, depth first. */
	inline void CollectWidgets(const TSharedRef<SWidget>& Root, TArray<TSharedRef<SWidget>>& OutWidgets)
	{
		OutWidgets.Add(Root);
		TArray<TSharedRef<SWidget>> Children;
		Root->GetAllChildren(Children);
		for (const TSharedRef<SWidget>& Child : Children)
		{
			CollectWidgets(Child, OutWidgets);
		}
	}

	/** The widgets of the tree under Root declared as Type ("SButton", or the alias a widget was made with), depth first. */
	template <typename WidgetType>
	TArray<TSharedRef<WidgetType>> FindWidgets(const TSharedRef<SWidget>& Root, const TCHAR* Type)
	{
		TArray<TSharedRef<SWidget>> All;
		CollectWidgets(Root, All);
		TArray<TSharedRef<WidgetType>> Found;
		for (const TSharedRef<SWidget>& Widget : All)
		{
			if (Widget->GetType() == FName(Type))
			{
				Found.Add(StaticCastSharedRef<WidgetType>(Widget));
			}
		}
		return Found;
	}
}
