#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

namespace HostEngine::Private
{
	/** Reads the number after "Key=" (case-insensitive, at a word start) in Source, as the engine's InitFromString does. */
	bool ParseNamedNumber(const FString& Source, const TCHAR* Key, double& OutValue);
}
