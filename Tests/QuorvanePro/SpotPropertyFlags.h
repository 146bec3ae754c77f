/*
 * Casts each enumerator to int32 in one place, so that tests can combine flags with | and compare
 * them with integer mask fields without repeating the cast.
 */
#pragma once

#include "Features/InteractSpotPlacement/QrvISPPayLoad.h"

// The spot property flags as the bit mask fields hold them.
constexpr int32 Selectable = static_cast<int32>(EISPActorProperties::EISPAP_Selectable);
constexpr int32 ActorClick = static_cast<int32>(EISPActorProperties::EISPAP_ActorClick);
constexpr int32 PawnOverlap = static_cast<int32>(EISPActorProperties::EISPAP_PawnOverlap);
constexpr int32 VisualVolume = static_cast<int32>(EISPActorProperties::EISPAP_VisualVolume);
constexpr int32 Widget3D = static_cast<int32>(EISPActorProperties::EISPAP_3DWidget);
constexpr int32 Focus = static_cast<int32>(EISPActorProperties::EISPAP_Focus);
