/*
 * Compares configurator records, walks the products of a unit and looks up homes by keycode. For
 * rooms and groups, HasDiff covers the id and display name but not the nested lists, so a change
 * further down has to be found by comparing the children.
 */
#include "QuorvaneAPI/DataModels/QuorvaneConfiguratorRecords.h"

// FString equality ignores case, which is how every string of these records compares.

bool FQuorvaneConfigProduct::operator==(const FQuorvaneConfigProduct& Other) const
{
	// Either field is enough for a match: id 1 "Oak" equals id 1 "Pine" and also id 2 "oak". Two
	// equal products can therefore still differ under HasDiff.
	return id == Other.id || name == Other.name;
}

bool FQuorvaneConfigProduct::HasDiff(const FQuorvaneConfigProduct& Other) const
{
	// The price differs when one side is strictly less than the other, so values that compare as
	// unordered count as the same.
	const bool bPriceDiffers = price < Other.price || Other.price < price;
	return id != Other.id || name != Other.name || description != Other.description || bPriceDiffers
		|| thumbnail != Other.thumbnail || isSelected != Other.isSelected;
}

bool FQuorvaneConfigGroup::HasDiff(const FQuorvaneConfigGroup& Other) const
{
	return id != Other.id || displayname != Other.displayname;
}

bool FQuorvaneConfigRoom::HasDiff(const FQuorvaneConfigRoom& Other) const
{
	return id != Other.id || displayname != Other.displayname;
}

FQuorvaneConfigUnit::FQuorvaneConfigUnit(const TArray<FQuorvaneConfigRoom>& InRooms)
	: ConfigtorRooms(InRooms)
{
}

FQuorvaneConfigUnit::FQuorvaneConfigUnit(const FString& InOwner, const TArray<FQuorvaneConfigRoom>& InRooms)
	: ConfigtorOwner(InOwner)
	, ConfigtorRooms(InRooms)
{
}

// Calls back synchronously in stored order, with references into this unit's own arrays; the
// callback cannot end the walk early.
void FQuorvaneConfigUnit::ForEachProductItems(TFunctionRef<void(const FQuorvaneConfigProduct&)> Callback) const
{
	for (const FQuorvaneConfigRoom& Room : ConfigtorRooms)
	{
		for (const FQuorvaneConfigGroup& Group : Room.groups)
		{
			for (const FQuorvaneConfigProduct& Product : Group.products)
			{
				Callback(Product);
			}
		}
	}
}

bool FQuorvaneConfiguratorUnitGroup::IsValidUnitForConfigurator(const FUnitData& Unit) const
{
	for (const FUnitData& Home : homes)
	{
		if (Home.keycode == Unit.keycode)
		{
			return true;
		}
	}
	return false;
}

// Returns a copy of the first home that has a keycode, or a default-constructed record when there
// is none.
FUnitData FQuorvaneConfiguratorUnitGroup::GetValidUnitData() const
{
	for (const FUnitData& Home : homes)
	{
		if (!Home.keycode.IsEmpty())
		{
			return Home;
		}
	}
	return FUnitData();
}

bool FQuorvaneConfiguratorUnitGroup::HasDiff(const FQuorvaneConfiguratorUnitGroup& Other) const
{
	if (name != Other.name || isLocked != Other.isLocked || isPublic != Other.isPublic || homes.Num() != Other.homes.Num())
	{
		return true;
	}
	// Homes are compared by position, so A, B against B, A is a difference. The equal counts
	// checked above keep Index inside both arrays.
	for (int32 Index = 0; Index < homes.Num(); ++Index)
	{
		if (homes[Index].keycode != Other.homes[Index].keycode)
		{
			return true;
		}
	}
	return false;
}
