#pragma once

#include "CoreMinimal.h"
#include "NativeGameplayTags.h"

// Switch tags of the camera pawns.
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvanePawnOrbital);
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvanePawnPanoramic);
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvanePawnWalk);

// Map types of the maps linker's entries.
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvaneMapLinkerExterior);
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvaneMapLinkerInterior);
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvaneMapLinkerNeutral);

// Icon types of the minimap: the player's own icon and teleport points.
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvaneMinimapPlayer);
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvaneMinimapTeleportPoint);

// Groups of interactive spots' payloads; their parent "Quorvane.ISP" is every spot's group by default.
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvaneISPAmenities);
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvaneISPNearby);
QUORVANEPRO_API UE_DECLARE_GAMEPLAY_TAG_EXTERN(TAG_QuorvaneISPPOI);
