/*
 * Styles an editable text from a palette colour and a named font style; the setters store the new
 * value and call UpdateStyle, which writes both into the widget.
 */
#include "Widgets/QrvEditableText.h"

#include "QrvWidgetPalette.h"
#include "Styling/QuorvaneStyleModels.h"

void UQrvEditableText::UpdateStyle()
{
	WidgetStyle.ColorAndOpacity = FSlateColor(ColorID.GetColor());
	// FontStyle is only a name, resolved to a font on every restyle.
	SetFont(UQuorvaneStyleModels::GetFontInfoFromFontSchema(FontStyle));
}

void UQrvEditableText::SetColorByHandler(const FQuorvaneColorHandler& Color)
{
	ColorID = Color;
	UpdateStyle();
}

void UQrvEditableText::SetFontStyleFromName(FName NewStyle)
{
	FontStyle = NewStyle;
	UpdateStyle();
}

void UQrvEditableText::SynchronizeProperties()
{
	// Restyled first, so that the base pushes the updated text style to Slate.
	UpdateStyle();
	Super::SynchronizeProperties();
}

const FText UQrvEditableText::GetPaletteCategory()
{
	return QrvWidgetPalette::GetCategory();
}
