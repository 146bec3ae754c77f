/*
 * Compares tag containers and looks up single tags, ignoring case. Order counts for equality, so
 * "a", "b" differs from "b", "a", while ContainsValue finds a tag at any position.
 */
#include "QuorvaneAPI/DataModels/QuorvaneTagContainer.h"

bool FTagContainer::operator==(const FTagContainer& Other) const
{
	if (!context.Equals(Other.context, ESearchCase::IgnoreCase) || items.Num() != Other.items.Num())
	{
		return false;
	}
	for (int32 Index = 0; Index < items.Num(); ++Index)
	{
		if (!items[Index].Equals(Other.items[Index], ESearchCase::IgnoreCase))
		{
			return false;
		}
	}
	return true;
}

bool FTagContainer::ContainsValue(const FString& Value) const
{
	return items.ContainsByPredicate([&Value](const FString& Item) { return Item.Equals(Value, ESearchCase::IgnoreCase); });
}
