/*
 * Creates and destroys worlds on request, giving null when there is no engine and ignoring a null
 * world.
 */
#include "HostEngineWorld.h"

#include "Engine/Engine.h"
#include "Engine/World.h"

UWorld* HostEngine::CreateWorldWithContext(EWorldType::Type WorldType, FName WorldName)
{
	return GEngine ? UWorld::CreateWorld(WorldType, true, WorldName) : nullptr;
}

void HostEngine::DestroyWorldWithContext(UWorld* World)
{
	if (World)
	{
		World->DestroyWorld(true);
	}
}
