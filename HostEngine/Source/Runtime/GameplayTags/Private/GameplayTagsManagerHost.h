#pragma once

#include "CoreTypes.h"

namespace HostEngine::Private
{
	/** At engine exit: lets the manager object go and forgets run-time and config tags; native definitions stay. */
	GAMEPLAYTAGS_API void ResetGameplayTagsManager();
}
