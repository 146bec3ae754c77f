#pragma once

#include "CoreMinimal.h"

struct FWorldContext;

namespace HostEngine::Private
{
	/**
	 * Makes the context's pending travel: the level is loaded into a new world first; only when that worked does
	 * the old world end play and go, and the new one start play with the same game instance and local players.
	 */
	void TravelPlaySession(FWorldContext& Context);
}
