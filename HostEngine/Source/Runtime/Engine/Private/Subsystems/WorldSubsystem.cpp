/*
 * Limits world subsystems to an outer that is a UWorld of type Game, Editor or PIE, and gives them
 * checked access to that world.
 */
#include "Subsystems/WorldSubsystem.h"

#include "Engine/World.h"

bool UWorldSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
	const UWorld* World = Cast<UWorld>(Outer);
	return World && DoesSupportWorldType(World->WorldType);
}

bool UWorldSubsystem::DoesSupportWorldType(const EWorldType::Type WorldType) const
{
	return WorldType == EWorldType::Game || WorldType == EWorldType::Editor || WorldType == EWorldType::PIE;
}

// For callers that need a world: a missing one fails the check instead of returning null.
UWorld& UWorldSubsystem::GetWorldRef() const
{
	UWorld* World = GetWorld();
	checkf(World, "World subsystem %s has no world", *GetName());
	return *World;
}
