// A widget Blueprint's graph names the widgets of its designer tree, as the engine's widget variables do.
#include "Blueprint/UserWidget.h"
#include "Components/Widget.h"
#include "HostEngineBlueprintGraphs.h"

namespace
{
	UObject* FindDesignerWidget(UObject& Self, FName Name)
	{
		const UUserWidget* Widget = Cast<UUserWidget>(&Self);
		return Widget ? Widget->GetWidgetFromName(Name) : nullptr;
	}

	struct FInstallDesignerWidgetFinder
	{
		FInstallDesignerWidgetFinder() { HostEngine::AddBlueprintGraphChildFinder(&FindDesignerWidget); }
	} GInstallDesignerWidgetFinder;
}
