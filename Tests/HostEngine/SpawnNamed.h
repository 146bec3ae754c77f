#pragma once

#include "Engine/World.h"
#include "GameplayTestTypes.h"

/** An actor of class T spawned under the given name, so that recorded events and lookups can name it. */
template <class T = ATestActor>
T* SpawnNamed(UWorld& World, const TCHAR* Name)
{
	FActorSpawnParameters SpawnParameters;
	SpawnParameters.Name = FName(Name);
	return World.SpawnActor<T>(SpawnParameters);
}
