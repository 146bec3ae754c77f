/*
 * Compares addresses and image records by value, ignoring case in their strings.
 */
#include "QuorvaneAPI/DataModels/QuorvaneSharedRecords.h"

bool FAddress::operator==(const FAddress& Other) const
{
	return building.Equals(Other.building, ESearchCase::IgnoreCase)
		&& staircase.Equals(Other.staircase, ESearchCase::IgnoreCase)
		&& floorLetter.Equals(Other.floorLetter, ESearchCase::IgnoreCase)
		&& normalized.Equals(Other.normalized, ESearchCase::IgnoreCase)
		&& floor == Other.floor;
}

bool FImageObjectData::operator==(const FImageObjectData& Other) const
{
	// Title and alternative text count too, so the same picture under a new title is unequal, and
	// the image arrays in the unit and unit group HasDiff methods then differ.
	return keycode.Equals(Other.keycode, ESearchCase::IgnoreCase)
		&& url.Equals(Other.url, ESearchCase::IgnoreCase)
		&& title.Equals(Other.title, ESearchCase::IgnoreCase)
		&& alt.Equals(Other.alt, ESearchCase::IgnoreCase);
}
