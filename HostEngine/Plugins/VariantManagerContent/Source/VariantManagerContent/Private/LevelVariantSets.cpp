/*
 * Finds variant sets by position or display text and inserts new ones, making this object their
 * outer. Lookups return null when nothing matches.
 */
#include "LevelVariantSets.h"

#include "VariantSet.h"

UVariantSet* ULevelVariantSets::GetVariantSet(int32 VariantSetIndex) const
{
	return VariantSets.IsValidIndex(VariantSetIndex) ? VariantSets[VariantSetIndex].Get() : nullptr;
}

UVariantSet* ULevelVariantSets::GetVariantSetByName(FString VariantSetName) const
{
	for (UVariantSet* Set : VariantSets)
	{
		// FString equality ignores case, and the first match wins.
		if (Set && Set->GetDisplayText().ToString() == VariantSetName)
		{
			return Set;
		}
	}
	return nullptr;
}

void ULevelVariantSets::AddVariantSets(const TArray<UVariantSet*>& NewVariantSets, int32 Index)
{
	// An index out of range appends. Skipped nulls do not advance At: {C, null, D} put at 1 in {A,
	// B} gives {A, C, D, B}.
	int32 At = (Index == INDEX_NONE || Index > VariantSets.Num() || Index < 0) ? VariantSets.Num() : Index;
	for (UVariantSet* Set : NewVariantSets)
	{
		if (Set)
		{
			// Taken over: saved with this object from now on, whatever it was made in.
			if (Set->GetOuter() != this)
			{
				Set->Rename(nullptr, this);
			}
			VariantSets.Insert(Set, At++);
		}
	}
}
