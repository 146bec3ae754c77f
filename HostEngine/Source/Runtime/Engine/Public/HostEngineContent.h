#pragma once

#include "CoreMinimal.h"

// Start-up and shut-down hooks of the content layer, called by the engine loop.
namespace HostEngine
{
	/**
	 * Makes LoadPackage, LoadObject and soft paths read content packages. Called before any class default object is
	 * built, since constructors find content.
	 */
	ENGINE_API void InstallContentLoader();
	ENGINE_API void UninstallContentLoader();
}
