#pragma once

#include "Interfaces/IPluginManager.h"

namespace HostEngine::Private
{
	/** Forgets discovered plug-ins, search paths and the completed phase, so the next engine start discovers afresh. */
	PROJECTS_API void ResetPluginManager();
}
