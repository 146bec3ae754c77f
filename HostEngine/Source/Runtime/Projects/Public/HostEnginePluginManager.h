#pragma once

#include "Interfaces/IPluginManager.h"

// Start-up and shut-down hooks the engine loop calls.
namespace HostEngine
{
	/** Forgets discovered plug-ins, search paths and the completed phase, so the next engine start discovers afresh. */
	PROJECTS_API void ResetPluginManager();
}
