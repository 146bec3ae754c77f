/*
 * Finds the icon's style set by name on each call, so later registrations take effect.
 */
#include "Textures/SlateIcon.h"

#include "Styling/ISlateStyle.h"
#include "Styling/SlateStyleRegistry.h"

const FSlateBrush* FSlateIcon::GetIcon() const
{
	const ISlateStyle* Style = FSlateStyleRegistry::FindSlateStyle(StyleSetName);
	return Style ? Style->GetBrush(StyleName) : ISlateStyle::GetDefaultBrush();
}
