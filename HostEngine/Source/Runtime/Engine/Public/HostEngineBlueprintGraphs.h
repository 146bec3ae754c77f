#pragma once

#include "CoreMinimal.h"

// How Blueprint event graphs find the parts of an object they name, beyond its object properties and subobjects.
namespace HostEngine
{
	/** The part of Self called Name that a kind of object knows of (a widget Blueprint's designer widgets); null when none. */
	using FBlueprintGraphChildFinder = UObject* (*)(UObject& Self, FName Name);

	/** Adds a finder; the modules of the engine that own such parts add theirs when they load. */
	ENGINE_API void AddBlueprintGraphChildFinder(FBlueprintGraphChildFinder Finder);
}
