#pragma once

#include "CoreTypes.h"

// Start-up and shut-down hooks the engine loop calls.
namespace HostEngine
{
	/** Gives UObject's config functions (LoadConfig, SaveConfig, TryUpdateDefaultConfigFile...) their ini implementation. */
	DEVELOPERSETTINGS_API void InstallConfigHooks();
	/** Clears them again (engine exit): objects outside a running engine read and write no ini files. */
	DEVELOPERSETTINGS_API void UninstallConfigHooks();
}
