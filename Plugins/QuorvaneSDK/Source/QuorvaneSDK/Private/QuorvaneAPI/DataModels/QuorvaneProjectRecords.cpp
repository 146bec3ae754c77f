/*
 * Treats two projects as equal when keycode and API key both match, ignoring case.
 */
#include "QuorvaneAPI/DataModels/QuorvaneProjectRecords.h"

bool FProject::operator==(const FProject& Other) const
{
	return keycode.Equals(Other.keycode, ESearchCase::IgnoreCase) && apiKey.apiKey.Equals(Other.apiKey.apiKey, ESearchCase::IgnoreCase);
}
