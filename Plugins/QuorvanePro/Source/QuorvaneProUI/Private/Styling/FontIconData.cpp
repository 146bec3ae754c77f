/*
 * Lists the typeface names of an icon font.
 */
#include "Styling/FontIconData.h"

#include "Engine/Font.h"

TArray<FName> FFontIconData::GetFontTypeface() const
{
	TArray<FName> Names;
	// An object that is not a UFont fails the cast, giving an empty list.
	const UFont* Font = Cast<const UFont>(FontIcon.Get());
	const FCompositeFont* Composite = Font ? Font->GetCompositeFont() : nullptr;
	if (Composite)
	{
		for (const FTypefaceEntry& Entry : Composite->DefaultTypeface.Fonts)
		{
			Names.Add(Entry.Name);
		}
	}
	return Names;
}
