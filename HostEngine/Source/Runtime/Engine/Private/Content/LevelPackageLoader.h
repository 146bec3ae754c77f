#pragma once

#include "CoreMinimal.h"

class UWorld;

namespace HostEngine::Private
{
	/**
	 * The level loader of play sessions and travels: fills a world that has not begun play with the placed actors
	 * of a level package,
	 *
	 *   { "World": { "Actors": [
	 *       { "Class": "/Script/Module.Class" or "/Game/BP_Thing.BP_Thing_C", "Name": "Thing",
	 *         "Location": "(X=0,Y=0,Z=0)", "Rotation": "(Pitch=0,Yaw=0,Roll=0)", "Scale": "(X=1,Y=1,Z=1)",
	 *         "Tags": ["..."], "Properties": { ... } }, ... ] } }
	 *
	 * in the order listed. Properties are read as in any package (overrides of default subobjects, instanced
	 * subobjects); the transform goes to the actor's root component. An actor that cannot be created is reported
	 * and left out; a value that does not fit is reported and keeps its default. False after an error line naming
	 * the file when the package is missing, is not JSON or holds no list of actors.
	 */
	bool LoadLevelPackage(UWorld& World, const FString& LongPackageName);
}
