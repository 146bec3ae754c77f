#pragma once

#include "CoreTypes.h"

namespace HostEngine::Private
{
	/** Gives UObject's config functions (LoadConfig, SaveConfig, TryUpdateDefaultConfigFile...) their ini implementation. */
	DEVELOPERSETTINGS_API void InstallConfigHooks();
}
