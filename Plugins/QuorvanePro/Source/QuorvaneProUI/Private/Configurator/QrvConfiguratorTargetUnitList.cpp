/*
 * Answers the query for user units with an empty array.
 */
#include "Configurator/QrvConfiguratorTargetUnitList.h"

TArray<FUnitData> UQrvConfiguratorTargetUnitList::GetAvailableUserUnits() const
{
	return TArray<FUnitData>();
}
