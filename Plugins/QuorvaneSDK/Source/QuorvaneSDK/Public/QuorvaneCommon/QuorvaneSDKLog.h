#pragma once

#include "CoreMinimal.h"
#include "Logging/LogMacros.h"

QUORVANESDK_API DECLARE_LOG_CATEGORY_EXTERN(LogQuorvaneSDK, Log, All);

namespace QuorvaneSDKLog
{
	/**
	 * Gate for informational lines: a line of the given level is written when the level is at least
	 * "QuorvaneSKD.Log.VerboseLevel". Game thread only.
	 */
	QUORVANESDK_API bool ShouldLog(int32 Level);
}
