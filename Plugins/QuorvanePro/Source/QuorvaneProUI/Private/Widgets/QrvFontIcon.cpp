/*
 * Shows an icon as a glyph of an icon font in a text block. The normal, contrast and hover icons
 * are held side by side, and the setters, except SetIconByName, store their value and call
 * SynchronizeProperties, which pushes the font, glyph and colour of the one GetIconStyle picks.
 */
#include "Widgets/QrvFontIcon.h"

#include "QrvWidgetPalette.h"
#include "QuorvaneUISubsystem.h"
#include "Widgets/QrvButton.h"

UQrvFontIcon::UQrvFontIcon()
{
	Justification = ETextJustify::Center;
}

FFontIconHandler& UQrvFontIcon::GetIconStyle()
{
	// Hover wins over contrast; once it ends, the contrast flag decides again.
	if (bHoverActive)
	{
		return IconHover;
	}
	return bUseContrast ? IconContrast : IconStyling;
}

void UQrvFontIcon::SetIconByName(const FName& IconName)
{
	// Stored only: the new glyph shows with the next SynchronizeProperties.
	IconStyling.IconName = IconName;
}

void UQrvFontIcon::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	// Without the UI subsystem the text is left as the base set it.
	if (!UQuorvaneUISubsystem::Get())
	{
		return;
	}
	const FFontIconHandler& Icon = GetIconStyle();
	// The font first: it remembers the icon table the glyph is read from.
	SetFont(Icon.GenerateFontSlate(IconSize));
	SetText(Icon.GetIconUnicode());
	SetColorAndOpacity(Icon.IconColor.GetColorSlate());
}

void UQrvFontIcon::SetIconByHandler(const FFontIconHandler& FontIcon)
{
	IconStyling = FontIcon;
	SynchronizeProperties();
}

void UQrvFontIcon::SetContrastIconByHandler(const FFontIconHandler& FontIcon)
{
	IconContrast = FontIcon;
	SynchronizeProperties();
}

void UQrvFontIcon::SetColorByHandler(const FQuorvaneColorHandler& Color)
{
	IconStyling.IconColor = Color;
	SynchronizeProperties();
}

void UQrvFontIcon::SetColorContrastByHandler(const FQuorvaneColorHandler& Color)
{
	IconContrast.IconColor = Color;
	SynchronizeProperties();
}

void UQrvFontIcon::SetIconSize(int32 NewSize)
{
	IconSize = NewSize;
	SynchronizeProperties();
}

void UQrvFontIcon::SetContrast(bool bContrast)
{
	bUseContrast = bContrast;
	SynchronizeProperties();
}

void UQrvFontIcon::ToggleContras()
{
	bUseContrast = !bUseContrast;
	SynchronizeProperties();
}

void UQrvFontIcon::SetHover(bool bHover)
{
	bHoverActive = bHover;
	SynchronizeProperties();
}

void UQrvFontIcon::BindOnButtonSelectionContras(UQrvButton* Button)
{
	if (Button)
	{
		// The button calls this at each run-time synchronisation; AddUniqueDynamic keeps that to
		// one call per selection change.
		Button->OnButtonSelectionChange.AddUniqueDynamic(this, &UQrvFontIcon::ReceivedButtonChangeState);
	}
}

void UQrvFontIcon::ReceivedButtonChangeState(UQrvButton* Button, bool bSelected)
{
	if (Button)
	{
		bUseContrast = bSelected;
		SynchronizeProperties();
	}
}

#if WITH_EDITOR
void UQrvFontIcon::PostEditChangeProperty(FPropertyChangedEvent& PropertyChangedEvent)
{
	Super::PostEditChangeProperty(PropertyChangedEvent);
}
#endif

const FText UQrvFontIcon::GetPaletteCategory()
{
	return QrvWidgetPalette::GetCategory();
}
