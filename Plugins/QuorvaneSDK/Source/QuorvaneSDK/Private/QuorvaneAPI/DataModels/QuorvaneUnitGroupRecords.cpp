/*
 * Offers two comparisons of unit groups: equality looks at keycode and homes, while HasDiff also
 * covers the descriptive fields.
 */
#include "QuorvaneAPI/DataModels/QuorvaneUnitGroupRecords.h"

bool FUnitGroupData::operator==(const FUnitGroupData& Other) const
{
	return keycode.Equals(Other.keycode, ESearchCase::IgnoreCase) && homes == Other.homes;
}

// Nested fields use their own operators. Tags and images compare in order, so the same tags in
// another order are reported as a difference.
bool FUnitGroupData::HasDiff(const FUnitGroupData& Other) const
{
	const auto Differs = [](const FString& A, const FString& B) { return !A.Equals(B, ESearchCase::IgnoreCase); };
	return Differs(keycode, Other.keycode)
		|| Differs(displayname, Other.displayname)
		|| Differs(slug, Other.slug)
		|| address != Other.address
		|| Differs(description, Other.description)
		|| images != Other.images
		|| tags != Other.tags
		|| homes != Other.homes
		|| enabled != Other.enabled;
}
