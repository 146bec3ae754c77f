#pragma once

#include "CoreTypes.h"

// Start-up and shut-down hooks the engine loop calls.
namespace HostEngine
{
	/** At engine exit: lets the manager object go and forgets run-time and config tags; native definitions stay. */
	GAMEPLAYTAGS_API void ResetGameplayTagsManager();
}
