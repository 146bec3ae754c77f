/*
 * Defines the plugin's log category and tests levels against the verbosity console variable.
 */
#include "QuorvaneCommon/QuorvaneSDKLog.h"

#include "QuorvaneCommon/QuorvaneSDKConsoleVariables.h"

DEFINE_LOG_CATEGORY(LogQuorvaneSDK);

bool QuorvaneSDKLog::ShouldLog(int32 Level)
{
	return Level >= QuorvaneSDKConsoleVariables::CVarVerboseLevel.GetValueOnGameThread();
}
