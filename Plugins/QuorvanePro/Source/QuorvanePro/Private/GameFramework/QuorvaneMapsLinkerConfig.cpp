/*
 * Holds the list of maps and picks entries by type as copies, which callers may reorder without
 * touching the asset.
 */
#include "GameFramework/QuorvaneMapsLinkerConfig.h"

#include "QuorvaneProTags.h"

FMapLinkerEntry::FMapLinkerEntry()
	: MapType(TAG_QuorvaneMapLinkerNeutral)
{
}

TArray<FMapLinkerEntry> UQuorvaneMapsLinkerConfig::GetAllMapEntryType(FGameplayTagContainer InMapType)
{
	TArray<FMapLinkerEntry> Entries;
	for (const FMapLinkerEntry& Entry : MapsList)
	{
		// MatchesAny accepts parents: an entry tagged Map.Demo matches a request for Map, but not
		// the reverse.
		if (Entry.MapType.MatchesAny(InMapType))
		{
			Entries.Add(Entry);
		}
	}
	return Entries;
}

TArray<FMapLinkerEntry> UQuorvaneMapsLinkerConfig::GetAllMapEntryTypesSorted(FGameplayTagContainer InMapType)
{
	TArray<FMapLinkerEntry> Entries = GetAllMapEntryType(InMapType);
	// Highest order first, the opposite of the level configuration's listing.
	Entries.Sort([](const FMapLinkerEntry& A, const FMapLinkerEntry& B) { return A.ImportanceOrder > B.ImportanceOrder; });
	return Entries;
}
