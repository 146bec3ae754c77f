/*
 * Decides whether an icon passes the filter: it must have the style, and the text, if there is
 * one, must occur in its name or in one of its tags, whatever the case.
 */
#include "DetailsCustomization/UI/IconItemViewEntry.h"

bool FIconItemViewEntry::MatchesFilter(const FString& Text, FName Style) const
{
	if (!Styles.Contains(Style))
	{
		return false;
	}
	if (Text.IsEmpty())
	{
		return true;
	}
	if (IconName.ToString().Contains(Text, ESearchCase::IgnoreCase))
	{
		return true;
	}
	for (const FName& Tag : SearchTags)
	{
		if (Tag.ToString().Contains(Text, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}
