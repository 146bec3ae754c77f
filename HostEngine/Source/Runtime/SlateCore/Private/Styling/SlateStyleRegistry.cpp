/*
 * Keeps one process-wide map from style set name to style set, shared by registration, removal and
 * lookup. The map holds plain pointers and owns nothing, so a set has to be unregistered before it
 * is destroyed.
 */
#include "Styling/SlateStyleRegistry.h"

#include "Styling/ISlateStyle.h"

namespace
{
	TMap<FName, const ISlateStyle*>& GetStyles()
	{
		static TMap<FName, const ISlateStyle*> Styles;
		return Styles;
	}
}

bool FSlateStyleRegistry::RegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	const FName Name = InSlateStyle.GetStyleSetName();
	if (!ensureMsgf(!GetStyles().Contains(Name), "A style set named %s is already registered", *Name.ToString()))
	{
		return false;
	}
	GetStyles().Add(Name, &InSlateStyle);
	return true;
}

bool FSlateStyleRegistry::UnRegisterSlateStyle(const ISlateStyle& InSlateStyle)
{
	const ISlateStyle* const* Found = GetStyles().Find(InSlateStyle.GetStyleSetName());
	// A set whose registration was refused as a duplicate shares its name with the registered one;
	// comparing addresses keeps it from removing the other set's entry.
	if (!Found || *Found != &InSlateStyle)
	{
		return false;
	}
	return GetStyles().Remove(InSlateStyle.GetStyleSetName()) > 0;
}

bool FSlateStyleRegistry::UnRegisterSlateStyle(const FName StyleSetName)
{
	return GetStyles().Remove(StyleSetName) > 0;
}

const ISlateStyle* FSlateStyleRegistry::FindSlateStyle(const FName& InSlateStyleName)
{
	const ISlateStyle* const* Found = GetStyles().Find(InSlateStyleName);
	return Found ? *Found : nullptr;
}

TArray<FName> FSlateStyleRegistry::GetSlateStyleNames()
{
	TArray<FName> Names;
	for (const TPair<FName, const ISlateStyle*>& Entry : GetStyles())
	{
		Names.Add(Entry.Key);
	}
	return Names;
}
