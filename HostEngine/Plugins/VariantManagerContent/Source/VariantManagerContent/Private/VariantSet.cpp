/*
 * Looks up a set's variants by index or display text, and inserts new ones while making the set
 * their outer.
 */
#include "VariantSet.h"

#include "Variant.h"

UVariant* UVariantSet::GetVariant(int32 VariantIndex) const
{
	return Variants.IsValidIndex(VariantIndex) ? Variants[VariantIndex].Get() : nullptr;
}

UVariant* UVariantSet::GetVariantByName(FString VariantName) const
{
	for (UVariant* Variant : Variants)
	{
		// FString's == ignores case, so "Red" finds "red".
		if (Variant && Variant->GetDisplayText().ToString() == VariantName)
		{
			return Variant;
		}
	}
	return nullptr;
}

void UVariantSet::AddVariants(const TArray<UVariant*>& NewVariants, int32 Index)
{
	int32 At = (Index == INDEX_NONE || Index > Variants.Num() || Index < 0) ? Variants.Num() : Index;
	for (UVariant* Variant : NewVariants)
	{
		if (Variant)
		{
			// Taken over: saved with this object from now on, whatever it was made in.
			if (Variant->GetOuter() != this)
			{
				Variant->Rename(nullptr, this);
			}
			// At advances only for inserted variants, so the given order is kept and nulls leave
			// no gaps.
			Variants.Insert(Variant, At++);
		}
	}
}
