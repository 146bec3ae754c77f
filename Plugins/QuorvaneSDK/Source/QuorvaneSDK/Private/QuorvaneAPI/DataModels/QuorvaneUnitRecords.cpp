/*
 * Separates identity from content for units: the equality operators ask whether two records stand
 * for the same unit or group, and HasDiff asks whether the details have changed.
 */
#include "QuorvaneAPI/DataModels/QuorvaneUnitRecords.h"

// The display name counts here as well, so a renamed unit no longer equals its earlier info.
bool FUnitInfo::operator==(const FUnitInfo& Other) const
{
	return keycode.Equals(Other.keycode, ESearchCase::IgnoreCase) && displayname.Equals(Other.displayname, ESearchCase::IgnoreCase);
}

bool FUnitGroupInfo::operator==(const FUnitGroupInfo& Other) const
{
	return keycode.Equals(Other.keycode, ESearchCase::IgnoreCase);
}

bool FUnitData::operator==(const FUnitData& Other) const
{
	return keycode.Equals(Other.keycode, ESearchCase::IgnoreCase);
}

// Two units can be equal and still differ here: with the same keycode and prices of 100 and 120,
// == is true and so is HasDiff. Numbers are compared exactly, without a tolerance, so even a small
// rounding change in an area is reported.
bool FUnitData::HasDiff(const FUnitData& Other) const
{
	const auto Differs = [](const FString& A, const FString& B) { return !A.Equals(B, ESearchCase::IgnoreCase); };
	return Differs(keycode, Other.keycode)
		|| homeGroup != Other.homeGroup
		|| availability != Other.availability
		|| images != Other.images
		|| Differs(displayname, Other.displayname)
		|| Differs(reference, Other.reference)
		|| price != Other.price
		|| rooms != Other.rooms
		|| bathrooms != Other.bathrooms
		|| Differs(dateReservation, Other.dateReservation)
		|| Differs(dateSold, Other.dateSold)
		|| Differs(phase, Other.phase)
		|| area != Other.area
		|| areaBuilt != Other.areaBuilt
		|| areaUseful != Other.areaUseful
		|| areaCommon != Other.areaCommon
		|| areaTerrace != Other.areaTerrace
		|| Differs(externalId, Other.externalId)
		|| volumeId != Other.volumeId
		|| tags != Other.tags
		|| homeAddress != Other.homeAddress
		|| homeType != Other.homeType
		|| Differs(description, Other.description);
}
