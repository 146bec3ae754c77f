#pragma once

#include "CoreMinimal.h"

/** One icon of the picker: its row name in the set's icon table, the typefaces that have it and its search tags. */
struct FIconItemViewEntry
{
	FName IconName;
	TArray<FName> Styles;
	TArray<FName> SearchTags;

	/**
	 * Shown when the icon exists in Style and, for a non-empty Text, its name or one of its tags holds Text anywhere,
	 * ignoring case. Text is taken as it stands: no trimming, no wildcards.
	 */
	bool MatchesFilter(const FString& Text, FName Style) const;
};
