/*
 * Tags three payload classes with their own gameplay tag groups at construction, the value
 * VisibilityISPByFilter compares when filtering by payload group; the amenity payload also gets a
 * default display name.
 */
#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"

#include "QuorvaneProTags.h"

UISPAmenities::UISPAmenities(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PayloadGroup = TAG_QuorvaneISPAmenities;
	DisplayName = FText::FromString(TEXT("Amenity Point"));
}

UISPNearby::UISPNearby(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PayloadGroup = TAG_QuorvaneISPNearby;
}

UISPPOI::UISPPOI(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
	PayloadGroup = TAG_QuorvaneISPPOI;
}
