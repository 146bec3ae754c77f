/*
 * Finds the game instance as the subsystem's outer; any other outer gives null.
 */
#include "Subsystems/GameInstanceSubsystem.h"

#include "Engine/GameInstance.h"

UGameInstance* UGameInstanceSubsystem::GetGameInstance() const
{
	return Cast<UGameInstance>(GetOuter());
}
