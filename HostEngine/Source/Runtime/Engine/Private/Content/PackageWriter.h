#pragma once

#include "CoreMinimal.h"

class UObject;
class UPackage;

namespace HostEngine::Private
{
	/**
	 * Writes a package in the form LoadContentPackage and LoadLevelPackage read: a package holding a world writes its
	 * persistent level's actors ({ "World": { "Actors": [...] } }, each with its class, name, transform, tags and the
	 * properties that differ from its class's defaults); any other writes its one asset ({ "Class", "Name" when it is
	 * not the package's, "Properties" that differ from the class's defaults }). Instanced subobjects are written inside
	 * the property that holds them; references to other objects by path. Transient properties and delegates are left
	 * out. Written atomically; false after an error line when there is nothing to write or the file cannot be written.
	 */
	bool SaveContentPackage(UPackage& Package, UObject* Asset, const FString& FileName);
}
