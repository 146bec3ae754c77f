/*
 * Answers with OwningWorld when it is set and otherwise defers to the base class.
 */
#include "Engine/Level.h"

#include "Engine/World.h"

UWorld* ULevel::GetWorld() const
{
	return OwningWorld ? OwningWorld.Get() : Super::GetWorld();
}
