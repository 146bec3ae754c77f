/*
 * Keeps brushes and fonts under names and answers GetBrush with a shared default brush when a name
 * is missing. Lookups join the property name and the optional specifier into one key, while Set
 * stores under the name as given, so a brush for a specifier has to be set under the joined name.
 * The set owns its brushes and deletes them when they are replaced or when it is destroyed.
 */
#include "Styling/SlateStyle.h"

#include "Misc/Paths.h"

const FSlateBrush* ISlateStyle::GetDefaultBrush()
{
	static const FSlateNoResource DefaultBrush;
	return &DefaultBrush;
}

FSlateStyleSet::FSlateStyleSet(const FName& InStyleSetName) : StyleSetName(InStyleSetName)
{
}

FSlateStyleSet::~FSlateStyleSet()
{
	for (const TPair<FName, FSlateBrush*>& Entry : Brushes)
	{
		delete Entry.Value;
	}
}

FName FSlateStyleSet::JoinKey(const FName PropertyName, const ANSICHAR* Specifier)
{
	// Plain concatenation: "Button" with ".Hovered" looks up "Button.Hovered", so any separator
	// has to be part of the specifier.
	return Specifier ? FName(*(PropertyName.ToString() + Specifier)) : PropertyName;
}

const FSlateBrush* FSlateStyleSet::GetBrush(const FName PropertyName, const ANSICHAR* Specifier) const
{
	return GetOptionalBrush(PropertyName, Specifier, GetDefaultBrush());
}

const FSlateBrush* FSlateStyleSet::GetOptionalBrush(const FName PropertyName, const ANSICHAR* Specifier, const FSlateBrush* const DefaultBrush) const
{
	FSlateBrush* const* Found = Brushes.Find(JoinKey(PropertyName, Specifier));
	return Found ? *Found : DefaultBrush;
}

FSlateFontInfo FSlateStyleSet::GetFontStyle(const FName PropertyName, const ANSICHAR* Specifier) const
{
	const FSlateFontInfo* Found = Fonts.Find(JoinKey(PropertyName, Specifier));
	return Found ? *Found : FSlateFontInfo();
}

FString FSlateStyleSet::RootToContentDir(const FString& RelativePath, const TCHAR* Extension) const
{
	return FPaths::Combine(ContentRootDir, RelativePath) + Extension;
}

void FSlateStyleSet::Set(const FName PropertyName, FSlateBrush* Brush)
{
	// Replacing a brush ends the life of the old one, so pointers that GetBrush returned for this
	// name must not be used afterwards.
	if (FSlateBrush** Existing = Brushes.Find(PropertyName))
	{
		delete *Existing;
		*Existing = Brush;
		return;
	}
	Brushes.Add(PropertyName, Brush);
}

TArray<FName> FSlateStyleSet::GetBrushKeys() const
{
	TArray<FName> Keys;
	for (const TPair<FName, FSlateBrush*>& Entry : Brushes)
	{
		Keys.Add(Entry.Key);
	}
	return Keys;
}
