/*
 * Defines the plugin's native gameplay tags for pawn modes, map linkers, minimap icons and ISP
 * categories. Code uses the variables, while assets store the tag names, so renaming a string can
 * break content that refers to it. The dots form a hierarchy: Quorvane.Pawn.Walk also matches a
 * query for Quorvane.Pawn.
 */
#include "QuorvaneProTags.h"

UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvanePawnOrbital, "Quorvane.Pawn.Orbital");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvanePawnPanoramic, "Quorvane.Pawn.Panoramic");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvanePawnWalk, "Quorvane.Pawn.Walk");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvaneMapLinkerExterior, "Quorvane.MapLinker.Exterior");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvaneMapLinkerInterior, "Quorvane.MapLinker.Interior");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvaneMapLinkerNeutral, "Quorvane.MapLinker.Neutral");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvaneMinimapPlayer, "Quorvane.Minimap.Player");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvaneMinimapTeleportPoint, "Quorvane.Minimap.TeleportPoint");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvaneISPAmenities, "Quorvane.ISP.Amenities");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvaneISPNearby, "Quorvane.ISP.Nearby");
UE_DEFINE_GAMEPLAY_TAG(TAG_QuorvaneISPPOI, "Quorvane.ISP.POI");
