/*
 * Connects an icon on the minimap to the element it stands for. Set-up stores the minimap and the
 * element, fetches the icon settings and hands them to the construct event, which shows the image;
 * interactions then travel back through the element's delegate.
 */
#include "ExtraFeatures/Minimap/MinimapIconWidget.h"

#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "ExtraFeatures/Minimap/MinimapElementComponent.h"
#include "UObject/UnrealType.h"

void UMinimapIconWidget::SetUpMinimapIconComponents_Implementation(UUserWidget* W_Minimap, UMinimapElementComponent* IconElement)
{
	if (!IconElement)
	{
		return;
	}
	// The fields are filled before the construct event runs, so an override of it can already read
	// them.
	MinimapWidget = W_Minimap;
	MinimapElement = IconElement;
	MinimapIconSettings = IconElement->GetMinimapIcon();
	OnIconConstruct(MinimapIconSettings, IconElement);
}

void UMinimapIconWidget::OnIconConstruct_Implementation(FMinimapIconSettings IconSettings, UMinimapElementComponent* IconElement)
{
	if (IconImage)
	{
		// True resizes the brush to the texture's own size.
		IconImage->SetBrushFromTexture(IconSettings.IconImage, true);
	}
}

void UMinimapIconWidget::InteractionElement()
{
	if (MinimapElement)
	{
		MinimapElement->OnIconElementInteract.Broadcast();
	}
}

#if WITH_EDITOR
void UMinimapIconWidget::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	// The designer sizes the icon through its canvas slot, before the base handles the change.
	if (PropertyChangedEvent.GetPropertyName() == GET_MEMBER_NAME_CHECKED(UMinimapIconWidget, MinimapIconSize))
	{
		// The cast fails when the icon has no slot or sits in another kind of panel; the size is
		// then not applied.
		if (UCanvasPanelSlot* CanvasSlot = Cast<UCanvasPanelSlot>(Slot))
		{
			CanvasSlot->SetSize(MinimapIconSize);
		}
	}
	Super::PostEditChangeProperty(PropertyChangedEvent);
}
#endif
