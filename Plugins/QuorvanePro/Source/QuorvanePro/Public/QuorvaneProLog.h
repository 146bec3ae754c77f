#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

QUORVANEPRO_API DECLARE_LOG_CATEGORY_EXTERN(LogQuorvanePro, Log, All);

namespace QuorvaneProLog
{
	/**
	 * Gate for optional lines: a line of the given level is written when the level is at least
	 * "QuorvanePro.Log.VerboseLevel". Game thread only.
	 */
	QUORVANEPRO_API bool ShouldLog(int32 Level);
}
