/*
 * A text block whose colour and font come from the library's style instead of its own properties.
 * The setters store a choice and reapply the style, and a bound button drives the contrast colour
 * through its selection.
 */
#include "Widgets/QrvText.h"

#include "QrvWidgetPalette.h"
#include "Styling/QuorvaneStyleModels.h"
#include "Widgets/QrvButton.h"

void UQrvText::UpdateStyle()
{
	const FLinearColor Color = bContrastActive ? ColorText.GetContrastColor() : ColorText.GetColor();
	SetColorAndOpacity(FSlateColor(Color));
	SetFont(UQuorvaneStyleModels::GetFontInfoFromFontSchema(FontStyle));
}

void UQrvText::SetColorByHandler(const FQuorvaneColorHandler& InColorHandler)
{
	ColorText = InColorHandler;
	UpdateStyle();
}

void UQrvText::SetFontStyleFromName(FName NewStyle)
{
	FontStyle = NewStyle;
	UpdateStyle();
}

void UQrvText::SetContrast(bool bContrast)
{
	bContrastActive = bContrast;
	SynchronizeProperties();
}

void UQrvText::ToggleContrast()
{
	bContrastActive = !ColorText.bUseContrast;
	SynchronizeProperties();
}

void UQrvText::BindOnButtonSelectionContras(UQrvButton* Button)
{
	if (Button)
	{
		// Binding the same button twice still gives one call per change.
		Button->OnButtonSelectionChange.AddUniqueDynamic(this, &UQrvText::ReceivedButtonChangeState);
	}
}

void UQrvText::ReceivedButtonChangeState(UQrvButton* Button, bool bSelected)
{
	bContrastActive = bSelected;
	SynchronizeProperties();
}

void UQrvText::SynchronizeProperties()
{
	// The base class pushes the text block's own colour and font first; UpdateStyle has to follow,
	// or those would replace the styled ones.
	Super::SynchronizeProperties();
	UpdateStyle();
}

void UQrvText::ReleaseSlateResources(bool bReleaseChildren)
{
	Super::ReleaseSlateResources(bReleaseChildren);
}

const FText UQrvText::GetPaletteCategory()
{
	return QrvWidgetPalette::GetCategory();
}
