/*
 * Gives the action's three volume events empty default bodies, so that a subclass overrides only
 * those it needs.
 */
#include "Features/UnitVolume/UnitVolumeAction.h"

void UUnitVolumeAction::OnUnitVolumeUpdateData_Implementation(AUnitVolumeActor* UnitVolume, const FUnitData& NewData)
{
}

void UUnitVolumeAction::OnUnitVolumeSelection_Implementation(AUnitVolumeActor* UnitVolume, bool bIsSelected)
{
}

void UUnitVolumeAction::OnUnitVolumeVisibilityChanged_Implementation(AUnitVolumeActor* UnitVolume, bool bIsVisible)
{
}
