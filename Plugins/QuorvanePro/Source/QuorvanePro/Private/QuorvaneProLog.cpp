/*
 * Defines the plugin's log category and compares message levels with the verbosity variable.
 */
#include "QuorvaneProLog.h"

#include "QuorvaneProConsoleVariables.h"

DEFINE_LOG_CATEGORY(LogQuorvanePro);

bool QuorvaneProLog::ShouldLog(int32 Level)
{
	return Level >= QuorvaneProConsoleVariables::CVarVerboseLevel.GetValueOnGameThread();
}
